// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/KeyAlignment.h"

#include "engine/WordText.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>

namespace {

// An index of the tables, kept as int as the counts it is compared with: converted where it
// indexes, exactly as an int index would be, so that the hot loops compile as they always did.
constexpr std::size_t At(int index) {
    return static_cast<std::size_t>(index);
}

} // namespace

// The slots in use, and the one hit, which is what was meant whatever its state.
std::span<const MeantWord> WordAligner::WordsOf(std::span<const WordSlot> slots, int hitSlot) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < slots.size() && count < SlotWords.size(); ++i) {
        if (slots[i].X != 0 || static_cast<int>(i) == hitSlot) {
            SlotWords[count++] = MeantWord{static_cast<int>(i), slots[i].Text.data()};
        }
    }
    return {SlotWords.data(), count};
}

int WordAligner::MeantSlot(const char* typed, std::span<const WordSlot> slots, int hitSlot,
                           Folding folding) {
    const std::span<const MeantWord> words = WordsOf(slots, hitSlot);
    const int nearest = Nearest(typed, words, hitSlot, folding);
    return nearest < 0 ? -1 : words[static_cast<std::size_t>(nearest)].Slot;
}

int WordAligner::Nearest(const char* typed, std::span<const MeantWord> words, int hitSlot,
                         Folding folding) {
    TypedCount = DecodeLetters(typed, TypedLetters.data(), MaxTyped, folding, TypedStarts.data());
    int best = -1;
    int bestDistance = MaxTyped + MaxMeant + 1;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (hitSlot >= 0 && words[i].Slot != hitSlot) {
            continue;
        }
        const int meantCount = DecodeLetters(words[i].Text, MeantLetters.data(), MaxMeant, folding);
        // The difference in length is a floor of the distance: no need to compute it.
        if (std::abs(TypedCount - meantCount) >= bestDistance) {
            continue;
        }
        const int distance = Distance(TypedCount, meantCount, bestDistance);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = static_cast<int>(i);
        }
    }
    return best;
}

// Optimal string alignment: the edit distance with swaps of neighbours.
int WordAligner::Distance(int typedCount, int meantCount, int limit) {
    for (int j = 0; j <= meantCount; ++j) {
        Cost[0][At(j)] = static_cast<std::uint16_t>(j);
    }
    for (int i = 1; i <= typedCount; ++i) {
        Cost[At(i)][0] = static_cast<std::uint16_t>(i);
        int rowLowest = i;
        const char32_t t = TypedLetters[At(i - 1)];
        for (int j = 1; j <= meantCount; ++j) {
            const char32_t m = MeantLetters[At(j - 1)];
            int cost = std::min({Cost[At(i - 1)][At(j)] + 1, Cost[At(i)][At(j - 1)] + 1,
                                 Cost[At(i - 1)][At(j - 1)] + (t == m ? 0 : 1)});
            if (i > 1 && j > 1 && t == MeantLetters[At(j - 2)] && TypedLetters[At(i - 2)] == m) {
                cost = std::min(cost, Cost[At(i - 2)][At(j - 2)] + 1);
            }
            Cost[At(i)][At(j)] = static_cast<std::uint16_t>(cost);
            rowLowest = std::min(rowLowest, cost);
        }
        // Every later row is at least this row's lowest less one (a swap reaches two rows
        // back), so the distance cannot fall below that.
        if (rowLowest - 1 >= limit) {
            return limit;
        }
    }
    return Cost[At(typedCount)][At(meantCount)];
}

// Walks the cost table back from its corner and writes the steps in order into Ops. Where
// several steps give the same cost, a right letter comes first, then a swap, then a wrong
// letter, then a missing one, then an extra one.
int WordAligner::Backtrace(int typedCount, int meantCount) {
    int count = 0;
    int i = typedCount;
    int j = meantCount;
    auto push = [&](Step kind, int typedIndex, int meantIndex) {
        Ops[At(count++)] =
            Op{kind, static_cast<std::int16_t>(typedIndex), static_cast<std::int16_t>(meantIndex)};
    };
    while (i > 0 || j > 0) {
        const int here = Cost[At(i)][At(j)];
        if (i > 0 && j > 0 && TypedLetters[At(i - 1)] == MeantLetters[At(j - 1)] &&
            here == Cost[At(i - 1)][At(j - 1)]) {
            push(Step::Right, i - 1, j - 1);
            --i, --j;
        } else if (i > 1 && j > 1 && TypedLetters[At(i - 1)] == MeantLetters[At(j - 2)] &&
                   TypedLetters[At(i - 2)] == MeantLetters[At(j - 1)] &&
                   here == Cost[At(i - 2)][At(j - 2)] + 1) {
            push(Step::Wrong, i - 1, j - 1);
            push(Step::Wrong, i - 2, j - 2);
            i -= 2, j -= 2;
        } else if (i > 0 && j > 0 && here == Cost[At(i - 1)][At(j - 1)] + 1) {
            push(Step::Wrong, i - 1, j - 1);
            --i, --j;
        } else if (j > 0 && here == Cost[At(i)][At(j - 1)] + 1) {
            push(Step::Missing, -1, j - 1);
            --j;
        } else {
            push(Step::Extra, i - 1, -1);
            --i;
        }
    }
    std::reverse(Ops.begin(), Ops.begin() + count);
    return count;
}

void WordAligner::Record(const char* typed, const std::int64_t* typedAt,
                         std::span<const WordSlot> slots, int hitSlot, Folding folding,
                         KeyTally& tally) {
    Record(typed, typedAt, WordsOf(slots, hitSlot), hitSlot, folding, tally);
}

void WordAligner::Record(const char* typed, const std::int64_t* typedAt,
                         std::span<const MeantWord> words, int hitSlot, Folding folding,
                         KeyTally& tally) {
    const int meant = Nearest(typed, words, hitSlot, folding);
    int meantCount = 0;
    if (meant >= 0) {
        meantCount = DecodeLetters(words[static_cast<std::size_t>(meant)].Text, MeantLetters.data(),
                                   MaxMeant, folding);
    }
    Distance(TypedCount, meantCount, MaxTyped + MaxMeant + 1);
    Count(Backtrace(TypedCount, meantCount), typedAt, meantCount, hitSlot >= 0, tally);
}

void WordAligner::Count(int opCount, const std::int64_t* typedAt, int meantCount, bool hit,
                        KeyTally& tally) {
    std::fill(RightAt.begin(), RightAt.begin() + meantCount, -1);
    for (int k = 0; k < opCount; ++k) {
        const Op& op = Ops[At(k)];
        const char32_t meant = op.MeantIndex >= 0 ? MeantLetters[At(op.MeantIndex)] : 0;
        const char32_t typed = op.TypedIndex >= 0 ? TypedLetters[At(op.TypedIndex)] : 0;
        if (op.Kind == Step::Right) {
            ++tally.RightLetters;
            RightAt[At(op.MeantIndex)] = op.TypedIndex;
        } else if (op.Kind == Step::Wrong) {
            if (Confusion* confusion = tally.Confused(meant, typed)) {
                ++confusion->Count;
            }
        }
        LetterCount* letter = tally.Letter(op.Kind == Step::Extra ? typed : meant);
        if (letter == nullptr) {
            continue;
        }
        switch (op.Kind) {
        case Step::Right:
            ++letter->Right;
            break;
        case Step::Wrong:
            ++letter->Wrong;
            break;
        case Step::Missing:
            ++letter->Missing;
            break;
        case Step::Extra:
            ++letter->Extra;
            break;
        }
    }
    for (int j = 1; j < meantCount; ++j) {
        PairCount* pair = tally.Pair(MeantLetters[At(j - 1)], MeantLetters[At(j)]);
        if (pair == nullptr) {
            continue;
        }
        ++pair->Seen;
        const int first = RightAt[At(j - 1)];
        const int second = RightAt[At(j)];
        if (first < 0 || second < 0) {
            ++pair->Missed;
        } else if (second == first + 1) {
            const std::int64_t gap =
                typedAt[TypedStarts[At(second)]] - typedAt[TypedStarts[At(first)]];
            if (gap >= 0 && gap <= PairPauseMs) {
                ++pair->Timed;
                pair->TotalMs += gap;
            }
        }
    }
    tally.TypedLetters += TypedCount;
    if (hit) {
        tally.RightWordCharacters += meantCount + 1;
    }
}
