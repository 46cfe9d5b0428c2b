#!/usr/bin/env python3
# SPDX-FileCopyrightText: The klavirun and VOCARINP authors
# SPDX-License-Identifier: CC0-1.0

"""Writes the word lists installed beside KLAVIRUN.DAT: lines of words drawn from the
vocabularies below with a fixed seed, so that the files come out the same on every run.
Run it from this folder after changing a vocabulary."""

import random

TURKISH = """
ağaç akşam ayakkabı bahçe balık bardak bayram bilgisayar bulut çanta çarşı çay çiçek çocuk
çorba dağ defter deniz dolap düğün ekmek elbise eldiven göl gökyüzü güneş gözlük hastane
ırmak ışık ilkbahar kalem kapı kardeş kitap köprü kuş kültür mektup meyve mutfak okul orman
öğretmen öğrenci ördek özgürlük pencere peynir radyo rüzgâr saat sabah sandalye sokak şarkı
şehir şeker şemsiye tarla taş tavuk tiyatro turşu uçak üzüm vapur yağmur yaprak yastık yıldız
yol yumurta zeytin kahvaltı hediye komşu misafir pazar otobüs istasyon kütüphane müzik resim
oyun sınav ödev tatil yolculuk harita pusula kayık liman fener kale sarayı cami çeşme hamam
güzel büyük küçük sıcak soğuk yeşil kırmızı sarı mavi beyaz siyah uzun kısa yavaş hızlı
mutlu yorgun tatlı acı ekşi temiz eski yeni genç yaşlı kolay zor sessiz gürültülü parlak
koşuyor okuyor yazıyor görüyor geliyor gidiyor bakıyor dinliyor söylüyor düşünüyor öğreniyor
çalışıyor uyuyor gülüyor ağlıyor oynuyor pişiriyor yüzüyor bekliyor anlatıyor soruyor
seviyor istiyor biliyor sanıyor açıyor kapatıyor taşıyor yıkıyor süslüyor topluyor
İstanbul İzmir Ankara Bursa Trabzon Antalya Eskişehir Çanakkale Muğla Iğdır Ağrı Şanlıurfa
sevgi saygı dostluk umut cesaret sabır merak huzur neşe özlem hayal düşünce anı söz
klavye ekran fare yazıcı dosya parola ağlar sunucu yazılım donanım tuşlar harfler kelimeler
"""

GERMAN = """
Apfel Bäckerei Bahnhof Baum Berg Blume Brücke Brötchen Buch Bücherei Dorf Fenster Fahrrad
Flugzeug Fluss Frühling Frühstück Garten Gemüse Geschäft Gewitter Glück Größe Hafen Haus
Himmel Hund Insel Kaffee Käse Katze Kirche Kläranlage Küche Kuchen Landschaft Löffel Mädchen
Märchen Mauer Meer Messer Mühle Nachbar Nudeln Obst Ofen Papier Pflanze Platz Regen Sahne
Schüssel Schule Schlüssel Schnee Sonne Spaß Straße Stuhl Tasche Teller Tür Uhr Vogel Wald
Wasser Wetter Wiese Wolke Zeitung Zimmer Zucker Zug Äpfel Übung Ölfarbe Überraschung
schön groß klein warm kalt grün rot gelb blau weiß schwarz lang kurz langsam schnell
fröhlich müde süß bitter sauer sauber alt neu jung leicht schwer leise laut hell dunkel
gemütlich freundlich höflich pünktlich ruhig fleißig ehrlich mutig neugierig geduldig
läuft liest schreibt sieht kommt geht schaut hört sagt denkt lernt arbeitet schläft lacht
weint spielt kocht schwimmt wartet erzählt fragt liebt möchte weiß glaubt öffnet schließt
trägt wäscht schmückt sammelt bäckt fährt fällt hält lässt stößt wächst grüßt
Hamburg München Köln Düsseldorf Nürnberg Lübeck Göttingen Würzburg Saarbrücken Zürich Wien
Freundschaft Hoffnung Mut Geduld Neugier Ruhe Freude Sehnsucht Traum Gedanke Erinnerung
Tastatur Bildschirm Maus Drucker Datei Passwort Netzwerk Rechner Programm Tasten Buchstaben
Wörter Schreibmaschine Übungsstunde Fingerspitzen Geschwindigkeit Genauigkeit Rhythmus
"""

PROGRAMMING = """
function variable constant pointer reference iterator container vector array string buffer
compiler linker debugger profiler interpreter runtime library package module namespace
class struct union template interface abstract virtual override inline static extern
boolean integer float double unsigned signed char size length index offset cursor
allocate release borrow move copy clone swap compare hash sort search filter reduce
thread mutex semaphore atomic future promise channel queue stack heap tree graph node
recursion closure lambda callback handler listener observer factory adapter visitor
request response header payload socket server client protocol timeout retry session
commit branch merge rebase checkout stash tag release version changelog patch review
parse tokenize compile execute evaluate validate serialize deserialize encode decode
readLine writeLine toString isEmpty getValue setValue hashCode equals println printf
HashMap ArrayList StringBuilder LinkedList TreeSet Optional Iterator Comparator
utf8 int64 uint32 x86 arm64 ipv6 http2 sha256 base64 json yaml toml regex
kernel process signal syscall daemon shell script pipeline terminal console prompt
database schema migration transaction rollback index query cache replica shard
Makefile CMake Ninja GoogleTest benchmark fuzzer sanitizer coverage linter formatter
keyboard monitor terminal editor cursor selection clipboard shortcut workspace
"""


def words_of(text):
    return text.split()


def write_list(name, vocabulary, seed, size, punctuation):
    words = words_of(vocabulary)
    rng = random.Random(seed)
    lines = []
    total = 0
    while total < size:
        count = rng.randint(6, 12)
        chosen = [rng.choice(words) for _ in range(count)]
        if rng.random() < 0.4:
            position = rng.randrange(count - 1)
            chosen[position] += ","
        chosen[-1] += rng.choice(punctuation)
        line = " ".join(chosen)
        lines.append(line)
        total += len(line.encode("utf-8")) + 1
    with open(name, "w", encoding="utf-8", newline="\n") as out:
        out.write("\n".join(lines) + "\n")


write_list("TURKCE.DAT", TURKISH, 1923, 24 * 1024, ".!?")
write_list("DEUTSCH.DAT", GERMAN, 1871, 24 * 1024, ".!?")
write_list("PROGRAMMING.DAT", PROGRAMMING, 1972, 24 * 1024, ".;:")
