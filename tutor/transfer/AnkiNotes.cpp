// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "transfer/AnkiNotes.h"

#include "text/Text.h"
#include "transfer/HtmlText.h"

#include <algorithm>
#include <charconv>
#include <unordered_map>

namespace {

// The reasons a note is left out or refused.
constexpr std::string_view NO_CARD = "the note has no card, so no deck";

// Limits the messages alone; the counters for refused notes go on past it.
constexpr std::size_t MAX_PROBLEMS_LISTED = 40;

char asciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Anki's names of fields and decks are the same in any case.
bool sameName(std::string_view a, std::string_view b) {
    // The sizes have to be compared first: std::equal gets no end for b and would read past a
    // shorter one.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return asciiLower(x) == asciiLower(y);
           });
}

// The field that --fields' item names in the note type, by name or by number from 1.
std::optional<std::size_t> fieldOf(const AnkiNoteType& type, const std::string& item) {
    // An item counts as a number only when all of it is digits: "2" is index 1, while "2nd" is
    // looked up as a name. A number outside the type's fields gives nothing and is not tried as a
    // name. One too large for size_t fails to parse and does go on to the names.
    std::size_t number = 0;
    const auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), number);
    if (error == std::errc() && end == item.data() + item.size()) {
        return number >= 1 && number <= type.fields.size() ? std::optional(number - 1)
                                                           : std::nullopt;
    }
    for (std::size_t n = 0; n < type.fields.size(); ++n) {
        if (sameName(type.fields[n], item)) {
            return n;
        }
    }
    return std::nullopt;
}

// Which of the two fields a card template's question shows first: {{Front}}, {{text:Front}}
// and the like; conditions, the answer box of {{type:...}} and other fields show neither.
std::optional<std::size_t> shownField(const AnkiNoteType& type, std::string_view question,
                                      std::size_t turkish, std::size_t english) {
    // Returns at the first reference that names one of the two fields. With the fields Front and
    // Back, "{{#Back}}{{text:Front}}{{/Back}}" skips "#Back" as a condition, cuts "text:Front"
    // down to "Front" and returns that field's index.
    for (std::size_t at = question.find("{{"); at != std::string_view::npos;
         at = question.find("{{", at + 2)) {
        // An opening without its closing braces ends the search, with whatever follows it unread.
        const auto end = question.find("}}", at + 2);
        if (end == std::string_view::npos) {
            break;
        }
        std::string_view reference = trimSpaces(question.substr(at + 2, end - at - 2));
        if (reference.empty() ||
            std::string_view("#^/!").find(reference[0]) != std::string_view::npos) {
            continue;
        }
        // Filters stand before the last colon and may be chained, so the field's name is what
        // follows that colon. The test for "type" and "cloze" covers the whole chain in front of
        // it.
        if (const auto colon = reference.rfind(':'); colon != std::string_view::npos) {
            if (reference.substr(0, colon).find("type") != std::string_view::npos ||
                reference.substr(0, colon).find("cloze") != std::string_view::npos) {
                continue;
            }
            reference = trimSpaces(reference.substr(colon + 1));
        }
        for (const std::size_t n : {turkish, english}) {
            if (sameName(type.fields[n], reference)) {
                return n;
            }
        }
    }
    return std::nullopt;
}

// A field's text: [sound:...] references gone, then HTML made text as a table's is, so images
// go with their tags.
std::string fieldText(std::string_view html) {
    std::string withoutSounds;
    for (std::size_t pos = 0; pos < html.size();) {
        const auto sound = html.find("[sound:", pos);
        // Without a closing bracket both positions end as npos, and the rest is kept as text. So
        // "ev [sound:ev.mp3]" becomes "ev ", while "ev [sound:ev" stays whole.
        const auto end = sound == std::string_view::npos ? sound : html.find(']', sound);
        if (end == std::string_view::npos) {
            withoutSounds.append(html.substr(pos));
            break;
        }
        withoutSounds.append(html.substr(pos, sound - pos));
        pos = end + 1;
    }
    std::string text = textOfHtml(withoutSounds);
    // Line breaks and tabs of the raw field count as the blanks between words they show as.
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r' || c == '\t'; }, ' ');
    return text;
}

// A deck's name as Anki orders the decks: by its levels, without their case, so that a parent
// comes before its subdecks.
std::vector<std::string> orderOf(const std::string& name) {
    // The list starts with one level, so levels.back() exists from the first character and an
    // empty name is one empty level. Comparing lists puts "A", "A::B", "A B" in this order; as
    // plain strings "A B" would come between the parent and its subdeck, since a blank sorts
    // before a colon.
    std::vector<std::string> levels(1);
    for (std::size_t n = 0; n < name.size(); ++n) {
        if (name.compare(n, 2, "::") == 0) {
            levels.emplace_back();
            // Steps over the second colon; the loop itself steps over the first.
            ++n;
        } else {
            levels.back() += asciiLower(name[n]);
        }
    }
    return levels;
}

// The two fields of each note type that has notes, and the way each of its cards asks.
struct NoteTypeUse {
    // Points into the collection, which has to outlive the conversion.
    const AnkiNoteType* type = nullptr;
    std::size_t turkish = 0;
    std::size_t english = 1;
    // An ord may be absent, hold a direction or hold nothing, and directionOf treats the three
    // differently.
    std::map<int, std::optional<Direction>> directions; // by template ord
};

std::optional<Direction> directionOf(const NoteTypeUse& use, int ord) {
    // An entry settles the matter even when it holds no direction: such a card's history is left
    // out. Only an ord without an entry, because its template has an empty question or is not in
    // the collection, goes on to the rule below.
    const auto known = use.directions.find(ord);
    if (known != use.directions.end()) {
        return known->second;
    }
    // A template whose question names neither field: the standard types' first card shows the
    // first field, their reversed card the second.
    if (ord == 0 || ord == 1) {
        return ord == 0 ? Direction::TurkishShown : Direction::EnglishShown;
    }
    return std::nullopt;
}

// Turns a collection into word pairs with lessons and histories, in steps that build on each
// other. chooseFields fills types_, readNotes makes the pairs from it, chooseLessons numbers them
// by deck, and readHistories attaches the reviews. The object keeps references to its three
// inputs, so they must outlive it.
class Converter {
public:
    Converter(const AnkiCollection& collection, const AnkiOptions& options,
              const StoredLessons& stored)
        : collection_(collection), options_(options), stored_(stored) {}

    // For one call per object, since it moves the result out.
    AnkiImport run();

private:
    // Like chooseLessons, returns false after writing the reason into result_.refusal.
    bool chooseFields();
    void readNotes();
    bool chooseLessons();
    void readHistories();
    void problem(std::int64_t note, std::string_view reason);

    const AnkiCollection& collection_;
    const AnkiOptions& options_;
    const StoredLessons& stored_;
    AnkiImport result_;
    // typeOfPair_ keeps pointers to these values. An unordered_map does not move its elements when
    // it grows, and chooseFields alone adds to it.
    std::unordered_map<std::int64_t, NoteTypeUse> types_;
    // The index in result_.pairs; a note that was left out or refused has no entry.
    std::unordered_map<std::int64_t, std::size_t> pairOfNote_;
    std::unordered_map<std::int64_t, std::int64_t> deckOfNote_; // that of its first card
    // This and typeOfPair_ run parallel to result_.pairs: index n means the same pair in all
    // three.
    std::vector<std::int64_t> deckOfPair_;
    std::vector<const NoteTypeUse*> typeOfPair_;
};

void Converter::problem(std::int64_t note, std::string_view reason) {
    if (result_.problems.size() < MAX_PROBLEMS_LISTED) {
        result_.problems.push_back("note " + std::to_string(note) + ": " + std::string(reason));
    }
}

// Goes through the notes and not the note types, so a type nobody uses cannot cause a refusal. The
// first note of a type settles its fields and directions for the rest.
bool Converter::chooseFields() {
    std::unordered_map<std::int64_t, const AnkiNoteType*> byId;
    for (const AnkiNoteType& type : collection_.noteTypes) {
        byId.emplace(type.id, &type);
    }
    for (const AnkiNote& note : collection_.notes) {
        const auto found = byId.find(note.noteType);
        // A note whose type is missing is passed over here; readNotes finds no entry for it and
        // reports it.
        if (found == byId.end() || types_.contains(note.noteType)) {
            continue;
        }
        const AnkiNoteType& type = *found->second;
        NoteTypeUse use{&type, 0, 1, {}};
        // A cloze type skips the checks but still gets its entry, by which readNotes counts its
        // notes as cloze and not as missing a type.
        if (!type.cloze) {
            if (type.fields.size() < 2) {
                result_.refusal = "the note type \"" + type.name +
                                  "\" has fewer than two fields, so its notes are no word pairs";
                return false;
            }
            // With any other number of names, the first two fields stay chosen.
            if (options_.fields.size() == 2) {
                const auto turkish = fieldOf(type, options_.fields[0]);
                const auto english = fieldOf(type, options_.fields[1]);
                // The message names the Turkish item if that one was not found, otherwise the
                // English one. If the items "1" and "Front" both mean the first field, it says
                // there is no field Front apart from the other.
                if (!turkish || !english || *turkish == *english) {
                    result_.refusal = "the note type \"" + type.name + "\" has no field " +
                                      (!turkish ? options_.fields[0] : options_.fields[1]) +
                                      (turkish && english ? " apart from the other" : "") +
                                      " (--fields names two of its fields: " +
                                      [&] {
                                          std::string names;
                                          for (const std::string& name : type.fields) {
                                              names += (names.empty() ? "" : ", ") + name;
                                          }
                                          return names;
                                      }() +
                                      ")";
                    return false;
                }
                use.turkish = *turkish;
                use.english = *english;
            }
            for (const AnkiTemplate& card : type.templates) {
                const auto shown = shownField(type, card.question, use.turkish, use.english);
                // An empty result equals neither index, so a question that shows neither field
                // falls through to the last branch.
                if (shown == use.turkish) {
                    use.directions[card.ord] = Direction::TurkishShown;
                } else if (shown == use.english) {
                    use.directions[card.ord] = Direction::EnglishShown;
                } else if (!card.question.empty()) {
                    use.directions[card.ord] = std::nullopt;
                }
            }
        }
        types_.emplace(note.noteType, std::move(use));
    }
    return true;
}

void Converter::readNotes() {
    // The deck of the note's first card, by template.
    std::unordered_map<std::int64_t, int> firstOrd;
    // The card with the lowest ord decides the deck, whatever the order of ids: if card 10 has ord
    // 1 in deck A and card 11 has ord 0 in deck B, the note goes to B. On equal ords the earlier
    // card stays.
    for (const AnkiCard& card : collection_.cards) {
        const auto [known, fresh] = firstOrd.try_emplace(card.note, card.ord);
        // fresh has to be tested as well: try_emplace has just stored this card's own ord, so the
        // comparison is false for a note's first card.
        if (fresh || card.ord < known->second) {
            known->second = card.ord;
            deckOfNote_[card.note] = card.deck;
        }
    }
    PairRules rules = options_.rules;
    rules.lesson = 1; // chosen with the decks' lessons, once every note is read
    TableRow row;
    for (const AnkiNote& note : collection_.notes) {
        ++result_.notes;
        // The order of the checks decides which counter a note goes to: a cloze note without cards
        // counts as cloze, not as no pair. A note passed over or refused leaves the loop before
        // the lists of pairs are touched.
        const auto use = types_.find(note.noteType);
        if (use == types_.end()) {
            ++result_.notPairs;
            problem(note.id, "its note type is missing from the collection");
            continue;
        }
        if (use->second.type->cloze) {
            ++result_.cloze;
            continue;
        }
        const NoteTypeUse& type = use->second;
        const auto deck = deckOfNote_.find(note.id);
        if (deck == deckOfNote_.end()) {
            ++result_.notPairs;
            problem(note.id, NO_CARD);
            continue;
        }
        AnkiPair pair;
        // The indexes come from the note type, while a stored note may hold fewer values; this has
        // to come before the two reads below.
        if (std::max(type.turkish, type.english) >= note.fields.size()) {
            ++result_.notPairs;
            problem(note.id, "the note has fewer fields than its note type");
            continue;
        }
        pair.turkish = fieldText(note.fields[type.turkish]);
        pair.english = fieldText(note.fields[type.english]);
        // Trimmed for the test alone; the texts go on to checkRow with their outer blanks.
        if (trimSpaces(pair.turkish).empty() || trimSpaces(pair.english).empty()) {
            ++result_.notPairs;
            problem(note.id, trimSpaces(pair.turkish).empty()
                                 ? "no Turkish word: the field holds no text (an image or a "
                                   "sound only?)"
                                 : "no English word: the field holds no text (an image or a "
                                   "sound only?)");
            continue;
        }
        row.cells = {pair.turkish, pair.english};
        if (const auto fault = checkRow(row, rules, pair.stored)) {
            ++result_.bad;
            problem(note.id, *fault);
            continue;
        }
        // The size before the push is the index the pair is about to get. The additions down to
        // the push belong together, or the parallel lists would shift against each other.
        pairOfNote_.emplace(note.id, result_.pairs.size());
        deckOfPair_.push_back(deck->second);
        typeOfPair_.push_back(&type);
        result_.pairs.push_back(std::move(pair));
    }
}

bool Converter::chooseLessons() {
    std::vector<const AnkiDeck*> decks;
    for (const AnkiDeck& deck : collection_.decks) {
        decks.push_back(&deck);
    }
    // Lessons are later handed out in this order, so a parent deck gets its number before its
    // subdecks. The stable sort leaves decks whose names differ only in case as the collection
    // lists them.
    std::stable_sort(decks.begin(), decks.end(), [](const AnkiDeck* a, const AnkiDeck* b) {
        return orderOf(a->name) < orderOf(b->name);
    });
    // A card whose deck is gone counts in Anki's Default deck, which has id 1.
    constexpr std::int64_t DEFAULT_DECK = 1;
    std::unordered_map<std::int64_t, std::vector<std::size_t>> pairsOfDeck;
    // Known decks get a list even when it stays empty, so a missing key means that the deck is
    // gone. No key is added later, and the pointers collected in used remain valid.
    for (const AnkiDeck* deck : decks) {
        pairsOfDeck.try_emplace(deck->id);
    }
    std::vector<std::size_t> deckless;
    for (std::size_t n = 0; n < deckOfPair_.size(); ++n) {
        const auto found = pairsOfDeck.find(deckOfPair_[n]);
        (found == pairsOfDeck.end() ? deckless : found->second).push_back(n);
    }
    const bool hasDefault = pairsOfDeck.contains(DEFAULT_DECK);
    if (hasDefault) {
        auto& defaults = pairsOfDeck[DEFAULT_DECK];
        defaults.insert(defaults.end(), deckless.begin(), deckless.end());
        // Puts the added pairs back among the others by index, which is the order of the note ids.
        std::sort(defaults.begin(), defaults.end());
    }
    std::vector<std::pair<std::string, std::vector<std::size_t>*>> used;
    for (const AnkiDeck* deck : decks) {
        // Decks without pairs are passed over and use up no lesson.
        if (auto& pairs = pairsOfDeck[deck->id]; !pairs.empty()) {
            used.emplace_back(deck->name, &pairs);
        }
    }
    // Without a deck of id 1, the pairs left over form an entry of their own, after the real
    // decks. The pointer is to a local list, which lasts as long as used does.
    if (!hasDefault && !deckless.empty()) {
        used.emplace_back("Default", &deckless);
    }
    // Indexed by lesson number from 1 to 99; index 0 is not used.
    std::array<bool, 100> taken{};
    std::vector<std::optional<int>> again(used.size());
    // Finds the decks that go back to a lesson they already have. If two of three pairs are stored
    // in lesson 7 and the third is new, the deck takes 7 again; if they are stored in 7 and 8, it
    // gets a new number. This runs for all decks before numbers are handed out, so an earlier deck
    // cannot take a lesson that a later one returns to.
    for (std::size_t d = 0; d < used.size(); ++d) {
        std::optional<int> only;
        bool one = true;
        for (const std::size_t n : *used[d].second) {
            const auto lesson =
                stored_.lessonOf(result_.pairs[n].stored.turkish, result_.pairs[n].stored.english);
            if (lesson) {
                one = one && (!only || *only == *lesson);
                only = lesson;
            }
        }
        if (one && only && !options_.lesson) {
            again[d] = only;
            taken[static_cast<std::size_t>(*only)] = true;
        }
    }
    // Moves only forward, since a number once passed is in use. With lessons 1 and 2 stored and 4
    // taken, new decks get 3, then 5.
    int next = 1;
    for (std::size_t d = 0; d < used.size(); ++d) {
        DeckLesson lesson{used[d].first, 0, static_cast<int>(used[d].second->size()), false};
        if (options_.lesson) {
            lesson.lesson = *options_.lesson;
        } else if (again[d]) {
            lesson.lesson = *again[d];
            lesson.again = true;
        } else {
            while (next < 100 && (stored_.used(next) || taken[static_cast<std::size_t>(next)])) {
                ++next;
            }
            // No number is left for this deck. The message counts the lessons free in the
            // dictionary before the import, not what remains after the earlier decks.
            if (next == 100) {
                int free = 0;
                for (int n = 1; n < 100; ++n) {
                    free += stored_.used(n) ? 0 : 1;
                }
                result_.refusal = "the package has " + std::to_string(used.size()) +
                                  " decks of words, and the dictionary " +
                                  (free == 1 ? std::string("1 free lesson")
                                             : std::to_string(free) + " free lessons") +
                                  " (--lesson N puts every note in lesson N)";
                return false;
            }
            taken[static_cast<std::size_t>(next)] = true;
            lesson.lesson = next;
        }
        for (const std::size_t n : *used[d].second) {
            // Replaces the placeholder 1 from readNotes in both places, which have to agree.
            result_.pairs[n].lesson = lesson.lesson;
            result_.pairs[n].stored.lesson = lesson.lesson;
        }
        result_.lessons.push_back(std::move(lesson));
    }
    return true;
}

void Converter::readHistories() {
    std::unordered_map<std::int64_t, const AnkiCard*> cards;
    for (const AnkiCard& card : collection_.cards) {
        cards.emplace(card.id, &card);
    }
    // The tutor's card of each Anki card; two Anki cards that ask the same way share one.
    std::map<std::pair<std::size_t, Direction>, std::size_t> historyOf;
    const auto& log = collection_.reviews;
    // Takes one card's run of entries at a time. The entry at from matches itself, so a run is
    // never empty and front() below is valid.
    for (std::size_t from = 0; from < log.size();) {
        std::size_t to = from;
        while (to < log.size() && log[to].card == log[from].card) {
            ++to;
        }
        const std::span<const AnkiReview> entries(log.data() + from, to - from);
        from = to;
        const auto card = cards.find(entries.front().card);
        // A card that does not exist and a note without a pair both end as pairOfNote_.end(), so
        // one test covers the two.
        const auto pair =
            card == cards.end() ? pairOfNote_.end() : pairOfNote_.find(card->second->note);
        if (pair == pairOfNote_.end()) {
            continue; // a card of a note left out, or of no note
        }
        const NoteTypeUse& type = *typeOfPair_[pair->second];
        const auto direction = directionOf(type, card->second->ord);
        if (!direction) {
            ++result_.cardsWithoutDirection;
            continue;
        }
        bool complete = false;
        int leftOut = 0;
        std::vector<AnkiReviewOf> reviews = reviewsThatCount(entries, complete, leftOut);
        // Added before the test for an empty history, so entries of a log that yields nothing are
        // counted too.
        result_.ungraded += leftOut;
        if (reviews.empty()) {
            continue;
        }
        if (!complete) {
            ++result_.partialHistories;
        }
        result_.reviews += static_cast<int>(reviews.size());
        // The index stored for a new key is the size before the push, the place the new history
        // takes. A second card of the same pair and direction finds the first one's index.
        const auto [place, fresh] =
            historyOf.try_emplace({pair->second, *direction}, result_.histories.size());
        if (fresh) {
            result_.histories.push_back({pair->second, *direction, {}});
        }
        // The reference is taken after the push, which may move the histories.
        auto& kept = result_.histories[place->second].reviews;
        kept.insert(kept.end(), reviews.begin(), reviews.end());
        // Both parts are in time order, but their times may interleave once joined. Stable, so
        // reviews of the same second keep their order.
        if (!fresh) {
            std::stable_sort(kept.begin(), kept.end(),
                             [](const auto& a, const auto& b) { return a.time < b.time; });
        }
    }
}

// A refusal stops the steps after it, and the result comes back with the refusal and the counts
// made so far.
AnkiImport Converter::run() {
    if (chooseFields()) {
        readNotes();
        if (chooseLessons()) {
            readHistories();
        }
    }
    return std::move(result_);
}

} // namespace

// A pair stored in several lessons is remembered with the lowest, whatever the order of the calls:
// 12 and then 5 gives 5. Both lessons still count as used. The lesson has to be a valid index of
// used_.
void StoredLessons::add(int lesson, std::string_view turkishField, std::string_view englishField) {
    used_[static_cast<std::size_t>(lesson)] = true;
    const auto [place, fresh] = lessons_.try_emplace(keyOf(turkishField, englishField), lesson);
    if (!fresh) {
        place->second = std::min(place->second, lesson);
    }
}

std::optional<int> StoredLessons::lessonOf(const WordField& turkish,
                                           const WordField& english) const {
    const auto found = lessons_.find(keyOf(turkish.field(), english.field()));
    return found == lessons_.end() ? std::nullopt : std::optional(found->second);
}

// add and lessonOf both build their keys here, so a pair is found again even if its letters differ
// in case.
std::string StoredLessons::keyOf(std::string_view turkishField,
                                 std::string_view englishField) const {
    std::string key(turkishField);
    key.append(englishField);
    toMatchingForm(key, page_);
    return key;
}

// Walks back to find where the card's present history starts, then forward to collect it. For
// learning, review, reset, learning, review, the walk back marks the second learning entry and
// stops at the reset; the last two entries are returned and three are left out. The log must run
// from oldest to newest. complete is set afresh, while leftOut is added to, so the caller starts
// it at 0.
std::vector<AnkiReviewOf> reviewsThatCount(std::span<const AnkiReview> log, bool& complete,
                                           int& leftOut) {
    constexpr int LEARNING = 0;
    constexpr int FILTERED = 3;
    constexpr int MANUAL = 4;
    const auto crammed = [](const AnkiReview& e) { return e.type == FILTERED && e.factor == 0; };
    const auto graded = [](const AnkiReview& e) { return e.ease >= 1 && e.ease <= 4; };
    std::optional<std::size_t> firstLearning;
    std::optional<std::size_t> firstGraded;
    complete = false;
    // From the newest entry back, as Anki's FSRS reads a card's log.
    for (std::size_t n = log.size(); n-- > 0;) {
        const AnkiReview& entry = log[n];
        if (crammed(entry)) {
            continue;
        }
        // Positive intervals are days and negative ones seconds, and 86400 seconds are one day. So
        // 3 and -86400 count, while -600, a step of ten minutes, does not.
        const bool interday = entry.interval >= 1 || entry.interval <= -86400;
        if (graded(entry) && interday) {
            firstGraded = n;
        }
        // Overwritten as the walk goes back, so it ends at the oldest entry of the newest run of
        // learning.
        if (graded(entry) && entry.type == LEARNING) {
            firstLearning = n;
            complete = true;
        } else if (entry.type == MANUAL && entry.factor == 0) { // a reset
            // Nothing before a reset counts. The history is complete only if learning was found
            // after it.
            complete = firstLearning.has_value();
            break;
        } else if (firstLearning) {
            break; // an older reset left no entry: the last run of learning starts afresh
        }
    }
    // Where the reviews that count begin; none count when the log shows no start.
    const std::optional<std::size_t> start = firstLearning ? firstLearning : firstGraded;
    std::vector<AnkiReviewOf> reviews;
    for (std::size_t n = 0; n < log.size(); ++n) {
        const AnkiReview& entry = log[n];
        // Milliseconds to whole seconds.
        const std::int64_t time = entry.id / 1000;
        // The id itself is tested for being negative, because the division rounds toward zero and
        // would turn -500 into time 0. What fails any of these tests goes to leftOut, so the
        // reviews returned and the number added make up the whole log.
        if (!start || n < *start || !graded(entry) || crammed(entry) || entry.id < 0 ||
            time >= MAX_REVIEW_TIME) {
            ++leftOut;
            continue;
        }
        // graded() has let through 1 to 4 alone, so the cast gets no other value.
        reviews.push_back({time, static_cast<Grade>(entry.ease)});
    }
    return reviews;
}

AnkiImport convertAnki(const AnkiCollection& collection, const AnkiOptions& options,
                       const StoredLessons& stored) {
    // The converter lasts for this one expression, so the references it keeps cannot outlive the
    // arguments.
    return Converter(collection, options, stored).run();
}
