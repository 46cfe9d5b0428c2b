#!/usr/bin/env python3
# SPDX-FileCopyrightText: The klavirun and VOCARINP authors
# SPDX-License-Identifier: CC0-1.0

"""Writes the starter dictionaries: 34-byte records of lesson, Turkish, English.

VOCARIN.DAT is in code page 437: the Turkish letters it has (Ö, Ü, Ç) are stored as its
bytes, the others written the usual ASCII way (S for Ş, G for Ğ, I for İ).
VOCARIN857.DAT holds the same words in code page 857, the Turkish one, in real spelling.
Run from this folder: ./make_vocarin.py
"""

LESSONS = [
    # 1: family and people
    [("ANNE", "MOTHER"), ("BABA", "FATHER"), ("KARDEŞ", "SIBLING"), ("ABLA", "ELDER SISTER"),
     ("AĞABEY", "ELDER BROTHER"), ("KIZ", "GIRL/DAUGHTER"), ("OĞUL", "SON"), ("ÇOCUK", "CHILD"),
     ("BEBEK", "BABY"), ("KADIN", "WOMAN"), ("ADAM", "MAN"), ("AİLE", "FAMILY"),
     ("ARKADAŞ", "FRIEND"), ("KOMŞU", "NEIGHBOUR"), ("DEDE", "GRANDFATHER"),
     ("NİNE", "GRANDMOTHER"), ("AMCA", "UNCLE"), ("TEYZE", "AUNT"), ("KOCA", "HUSBAND"),
     ("EŞ", "SPOUSE"), ("İNSAN", "HUMAN/PERSON"), ("TORUN", "GRANDCHILD")],
    # 2: the home
    [("EV", "HOUSE/HOME"), ("KAPI", "DOOR"), ("PENCERE", "WINDOW"), ("ODA", "ROOM"),
     ("MUTFAK", "KITCHEN"), ("BANYO", "BATHROOM"), ("YATAK", "BED"), ("MASA", "TABLE"),
     ("SANDALYE", "CHAIR"), ("DUVAR", "WALL"), ("ÇATI", "ROOF"), ("MERDİVEN", "STAIRS"),
     ("ANAHTAR", "KEY"), ("LAMBA", "LAMP"), ("HALI", "CARPET/RUG"), ("AYNA", "MIRROR"),
     ("DOLAP", "CUPBOARD"), ("BAHÇE", "GARDEN"), ("YASTIK", "PILLOW"),
     ("BATTANİYE", "BLANKET"), ("KOLTUK", "ARMCHAIR"), ("PERDE", "CURTAIN"),
     ("TABAK", "PLATE"), ("BARDAK", "GLASS")],
    # 3: food and drink
    [("EKMEK", "BREAD"), ("SU", "WATER"), ("SÜT", "MILK"), ("ÇAY", "TEA"), ("KAHVE", "COFFEE"),
     ("PEYNİR", "CHEESE"), ("YUMURTA", "EGG"), ("ET", "MEAT"), ("TAVUK", "CHICKEN"),
     ("BALIK", "FISH"), ("PİRİNÇ", "RICE"), ("ELMA", "APPLE"), ("ARMUT", "PEAR"),
     ("PORTAKAL", "ORANGE"), ("MUZ", "BANANA"), ("ÜZÜM", "GRAPE"), ("DOMATES", "TOMATO"),
     ("PATATES", "POTATO"), ("SOĞAN", "ONION"), ("ŞEKER", "SUGAR/CANDY"), ("TUZ", "SALT"),
     ("BAL", "HONEY"), ("TEREYAĞI", "BUTTER"), ("ÇORBA", "SOUP"), ("KAHVALTI", "BREAKFAST"),
     ("YEMEK", "FOOD/MEAL")],
    # 4: colours and describing words
    [("KIRMIZI", "RED"), ("MAVİ", "BLUE"), ("YEŞİL", "GREEN"), ("SARI", "YELLOW"),
     ("SİYAH", "BLACK"), ("BEYAZ", "WHITE"), ("GRİ", "GREY/GRAY"), ("KAHVERENGİ", "BROWN"),
     ("PEMBE", "PINK"), ("MOR", "PURPLE"), ("TURUNCU", "ORANGE"), ("BÜYÜK", "BIG/LARGE"),
     ("KÜÇÜK", "SMALL/LITTLE"), ("UZUN", "LONG/TALL"), ("KISA", "SHORT"), ("YENİ", "NEW"),
     ("ESKİ", "OLD"), ("GÜZEL", "BEAUTIFUL/PRETTY"), ("SICAK", "HOT"), ("SOĞUK", "COLD"),
     ("İYİ", "GOOD"), ("KÖTÜ", "BAD"), ("HIZLI", "FAST/QUICK"), ("YAVAŞ", "SLOW")],
    # 5: numbers
    [("SIFIR", "ZERO"), ("BİR", "ONE"), ("İKİ", "TWO"), ("ÜÇ", "THREE"), ("DÖRT", "FOUR"),
     ("BEŞ", "FIVE"), ("ALTI", "SIX"), ("YEDİ", "SEVEN"), ("SEKİZ", "EIGHT"), ("DOKUZ", "NINE"),
     ("ON", "TEN"), ("ON BİR", "ELEVEN"), ("ON İKİ", "TWELVE"), ("YİRMİ", "TWENTY"),
     ("OTUZ", "THIRTY"), ("KIRK", "FORTY"), ("ELLİ", "FIFTY"), ("ALTMIŞ", "SIXTY"),
     ("YETMİŞ", "SEVENTY"), ("SEKSEN", "EIGHTY"), ("DOKSAN", "NINETY"), ("YÜZ", "HUNDRED"),
     ("BİN", "THOUSAND"), ("MİLYON", "MILLION")],
    # 6: days, months and time
    [("PAZARTESİ", "MONDAY"), ("SALI", "TUESDAY"), ("ÇARŞAMBA", "WEDNESDAY"),
     ("PERŞEMBE", "THURSDAY"), ("CUMA", "FRIDAY"), ("CUMARTESİ", "SATURDAY"),
     ("PAZAR", "SUNDAY"), ("GÜN", "DAY"), ("HAFTA", "WEEK"), ("AY", "MONTH/MOON"),
     ("YIL", "YEAR"), ("SAAT", "HOUR/CLOCK"), ("DAKİKA", "MINUTE"), ("SABAH", "MORNING"),
     ("AKŞAM", "EVENING"), ("GECE", "NIGHT"), ("BUGÜN", "TODAY"), ("YARIN", "TOMORROW"),
     ("DÜN", "YESTERDAY"), ("ŞİMDİ", "NOW"), ("OCAK", "JANUARY"), ("ŞUBAT", "FEBRUARY"),
     ("MART", "MARCH"), ("NİSAN", "APRIL"), ("MAYIS", "MAY")],
    # 7: the body
    [("BAŞ", "HEAD"), ("GÖZ", "EYE"), ("KULAK", "EAR"), ("BURUN", "NOSE"), ("AĞIZ", "MOUTH"),
     ("DİŞ", "TOOTH"), ("DİL", "TONGUE/LANGUAGE"), ("SAÇ", "HAIR"), ("EL", "HAND"),
     ("KOL", "ARM"), ("PARMAK", "FINGER"), ("BACAK", "LEG"), ("AYAK", "FOOT"), ("DİZ", "KNEE"),
     ("SIRT", "BACK"), ("KALP", "HEART"), ("MİDE", "STOMACH"), ("BOYUN", "NECK"),
     ("OMUZ", "SHOULDER"), ("DUDAK", "LIP"), ("KAŞ", "EYEBROW"), ("TIRNAK", "NAIL"),
     ("KAN", "BLOOD"), ("KEMİK", "BONE")],
    # 8: animals
    [("KÖPEK", "DOG"), ("KEDİ", "CAT"), ("AT", "HORSE"), ("İNEK", "COW"), ("KOYUN", "SHEEP"),
     ("KEÇİ", "GOAT"), ("HOROZ", "ROOSTER"), ("KUŞ", "BIRD"), ("ARI", "BEE"), ("ASLAN", "LION"),
     ("AYI", "BEAR"), ("KURT", "WOLF"), ("TİLKİ", "FOX"), ("TAVŞAN", "RABBIT"),
     ("FARE", "MOUSE"), ("YILAN", "SNAKE"), ("KAPLUMBAĞA", "TURTLE/TORTOISE"),
     ("FİL", "ELEPHANT"), ("MAYMUN", "MONKEY"), ("ÖRDEK", "DUCK"), ("KAZ", "GOOSE"),
     ("EŞEK", "DONKEY"), ("DEVE", "CAMEL"), ("KELEBEK", "BUTTERFLY"), ("ÖRÜMCEK", "SPIDER")],
    # 9: verbs
    [("GELMEK", "COME"), ("GİTMEK", "GO"), ("İÇMEK", "DRINK"), ("UYUMAK", "SLEEP"),
     ("OKUMAK", "READ"), ("YAZMAK", "WRITE"), ("KONUŞMAK", "SPEAK/TALK"),
     ("DİNLEMEK", "LISTEN"), ("GÖRMEK", "SEE"), ("BAKMAK", "LOOK"), ("ANLAMAK", "UNDERSTAND"),
     ("BİLMEK", "KNOW"), ("SEVMEK", "LOVE/LIKE"), ("YAPMAK", "DO/MAKE"),
     ("ALMAK", "TAKE/GET/BUY"), ("VERMEK", "GIVE"), ("AÇMAK", "OPEN"),
     ("KAPATMAK", "CLOSE/SHUT"), ("KOŞMAK", "RUN"), ("YÜRÜMEK", "WALK"), ("OTURMAK", "SIT"),
     ("BEKLEMEK", "WAIT"), ("ÇALIŞMAK", "WORK/STUDY"), ("SORMAK", "ASK"), ("BULMAK", "FIND"),
     ("SATMAK", "SELL")],
    # 10: town and travel
    [("ŞEHİR", "CITY"), ("KÖY", "VILLAGE"), ("SOKAK", "STREET"), ("CADDE", "AVENUE"),
     ("YOL", "ROAD/WAY"), ("KÖPRÜ", "BRIDGE"), ("HASTANE", "HOSPITAL"),
     ("POSTANE", "POST OFFICE"), ("BANKA", "BANK"), ("ECZANE", "PHARMACY"),
     ("MAĞAZA", "SHOP/STORE"), ("ÇARŞI", "BAZAAR/MARKET"), ("OTEL", "HOTEL"),
     ("LOKANTA", "RESTAURANT"), ("CAMİ", "MOSQUE"), ("MÜZE", "MUSEUM"),
     ("İSTASYON", "STATION"), ("HAVALİMANI", "AIRPORT"), ("OTOBÜS", "BUS"), ("TREN", "TRAIN"),
     ("UÇAK", "PLANE/AIRPLANE"), ("GEMİ", "SHIP"), ("ARABA", "CAR"), ("BİLET", "TICKET"),
     ("HARİTA", "MAP"), ("SAĞ", "RIGHT"), ("SOL", "LEFT")],
    # 11: school and work
    [("OKUL", "SCHOOL"), ("ÖĞRETMEN", "TEACHER"), ("ÖĞRENCİ", "STUDENT/PUPIL"),
     ("SINIF", "CLASS/CLASSROOM"), ("DERS", "LESSON"), ("KİTAP", "BOOK"), ("DEFTER", "NOTEBOOK"),
     ("KALEM", "PEN/PENCIL"), ("SİLGİ", "ERASER/RUBBER"), ("KAĞIT", "PAPER"),
     ("SORU", "QUESTION"), ("CEVAP", "ANSWER"), ("SINAV", "EXAM"), ("DOKTOR", "DOCTOR"),
     ("HEMŞİRE", "NURSE"), ("MÜHENDİS", "ENGINEER"), ("AVUKAT", "LAWYER"), ("AŞÇI", "COOK"),
     ("ŞOFÖR", "DRIVER"), ("POLİS", "POLICE"), ("İŞ", "WORK/JOB"), ("OFİS", "OFFICE"),
     ("PARA", "MONEY"), ("MAAŞ", "SALARY")],
    # 12: nature and weather
    [("GÜNEŞ", "SUN"), ("YILDIZ", "STAR"), ("GÖKYÜZÜ", "SKY"), ("BULUT", "CLOUD"),
     ("YAĞMUR", "RAIN"), ("KAR", "SNOW"), ("RÜZGAR", "WIND"), ("HAVA", "AIR/WEATHER"),
     ("DENİZ", "SEA"), ("GÖL", "LAKE"), ("NEHİR", "RIVER"), ("DAĞ", "MOUNTAIN"),
     ("ORMAN", "FOREST"), ("AĞAÇ", "TREE"), ("ÇİÇEK", "FLOWER"), ("TAŞ", "STONE"),
     ("KUM", "SAND"), ("TOPRAK", "SOIL/EARTH"), ("ATEŞ", "FIRE"), ("BUZ", "ICE"),
     ("YAZ", "SUMMER"), ("KIŞ", "WINTER"), ("İLKBAHAR", "SPRING"), ("SONBAHAR", "AUTUMN/FALL")],
]

# Code page 437 bytes for the letters it has; the usual ASCII spelling for the others.
LETTERS_437 = {"Ö": b"\x99", "Ü": b"\x9a", "Ç": b"\x80", "Ş": b"S", "Ğ": b"G", "İ": b"I", "I": b"I"}


def in_437(text):
    return b"".join(LETTERS_437.get(c) or c.encode("ascii") for c in text)


def in_857(text):
    return text.encode("cp857")


def field(data, width):
    assert len(data) <= width and data == data.upper(), data
    return data.ljust(width, b" ")


def write(name, encode):
    records = []
    for number, pairs in enumerate(LESSONS, start=1):
        assert len(pairs) >= 20, number
        for turkish, english in pairs:
            records.append(field(str(number).encode("ascii"), 2) + field(encode(turkish), 16)
                           + field(encode(english), 16))
    with open(name, "wb") as out:
        out.write(b"".join(records))


def main():
    write("VOCARIN.DAT", in_437)
    write("VOCARIN857.DAT", in_857)


if __name__ == "__main__":
    main()
