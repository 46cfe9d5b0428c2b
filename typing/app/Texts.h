// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The program's own texts, each named once.
#include <array>

// Holds the wording of the windows, menus, dialogs and messages as compile-time constants, so a
// screen and the code that fills it share one spelling. The pointers lead to string literals,
// which live as long as the program, so a caller may keep them without copying. Many texts are
// printf formats: the number, order and type of their conversions are a contract with the call
// that fills them, and both must change together. Others are fragments that carry their own
// spaces, commas or line breaks and are joined by the caller. The program's name also names the
// settings file, through UserSettings, so changing it makes the game look for its settings
// elsewhere.
inline constexpr const char* ProgramName = "klavirun";
inline constexpr const char* ClassName = "MyWindow";
inline constexpr const char* FirstTitle = "Klavirun";
inline constexpr const char* Title = "Klavirun!";
// The name is written out again in NoWordFile and AboutText, so renaming the file means changing
// all three.
inline constexpr const char* WordFileName = "KLAVIRUN.DAT";
inline constexpr const char* NoWordFile = "Cannot find KLAVIRUN.DAT";
inline constexpr const char* CharHeightWarning = "CharHeight is %d!";
inline constexpr const char* CharWidthWarning = "CharWidth is %d!";
inline constexpr const char* WarnTitle = "Oops!";
inline constexpr const char* ErrorTitle = "Error Msg";
inline constexpr const char* AboutTitle = "About Klavirun";
inline constexpr const char* AboutText =
    "Klavirun allows you to practice your typing by providing you with words of your choice "
    "(simply provide a text file to the program by naming it KLAVIRUN.DAT), and measures the "
    "time it takes you to type words. You can use SPACE or RETURN between words. The program "
    "stays in demo mode until you hit a key.\n"
    "Klavirun is written by the contributors of its project; the README file that comes with "
    "it tells how to reach them.\n"
    "If you enjoy the game, see the README for how you can support it.\n"
    " Thank you for trying KLAVIRUN!";
// First half of one sentence: the trailing space is the join with ResultFormat2. It takes two
// ints, the words in all and then the words right.
inline constexpr const char* ResultFormat1 = "That's %d words. You got %d words right, ";
inline constexpr const char* ResultFormat2 = "and your WPM=%3.1f, correct WPM=%3.1f";
inline constexpr const char* ResultLine3 = "Select \"Restart\" for another game.";

// Our additions: the chosen word file, unreadable files, kept results and the menu's dialogs.
inline constexpr const char* NoWordFilePrefix = "Cannot find ";
inline constexpr const char* NotAFileDirectory = "It is a directory, not a file.";
inline constexpr const char* NotAFileFifo = "It is a pipe (FIFO), not a file.";
inline constexpr const char* NotAFileOther = "It is a device or socket, not a file.";
// The limits 3 and 19 are fixed in the wording, not filled in, so they must be kept in step with
// the rule that picks usable words.
inline constexpr const char* NoUsableWordFormat =
    "There is no usable word in %s.\n"
    "A usable word has 3 to 19 letters, no punctuation, and white space or a line end before "
    "and after it.\n"
    "Choose another word list now, or later with Options, Word list... (F3 ends the game).";
inline constexpr const char* NotTextFormat =
    "%s is not a text file: it holds NUL or control bytes.\n"
    "Choose another word list now, or later with Options, Word list... (F3 ends the game).";
// The count matches LeftOut(), which adds two causes: 3 pairs whose answer has a space and 1 whose
// shown word does not fit a slot in UTF-8 give 4.
inline constexpr const char* LeftOutPairsFormat =
    "%d pairs of the lessons chosen are left out: what is typed for them cannot be typed as one "
    "word, or their word is too long to fall.";
// Wording for a count of exactly one. Unlike the plural it has no conversion, so it takes no
// argument.
inline constexpr const char* LeftOutPairFormat =
    "1 pair of the lessons chosen is left out: what is typed for it cannot be typed as one word, "
    "or its word is too long to fall.";
// Fits only while a game already has words to fall back on; NoPairAtStartFormat covers the start,
// when there are none.
inline constexpr const char* NoPairFormat =
    "There is no pair to play in %s.\nThe game goes on with the words it had.";
inline constexpr const char* NoPairAtStartFormat =
    "There is no pair to play in %s: no lesson holds a pair whose meaning can be typed as one "
    "word.\n"
    "Choose another word list now, or later with Options, Word list... (F3 ends the game).";
inline constexpr const char* NoChosenPairFormat =
    "The lessons chosen of %s hold no pair to play.\nThe game goes on with the lessons it had.";
inline constexpr const char* LessonsItem = "~Lessons...";
inline constexpr const char* DueFirstItem = "~Due words first";
inline constexpr const char* LessonsTitle = "Lessons to play";
// Stands for the empty selection: with it Open takes pairs from the whole dictionary, and
// Lessons() marks no entry as chosen.
inline constexpr const char* EveryLessonText = "&Every lesson";
// Takes the lesson's field as a string, then its number of pairs; the form for one pair takes the
// field alone.
inline constexpr const char* LessonLineFormat = "Lesson %s: %d pairs";
inline constexpr const char* LessonLineOnePair = "Lesson %s: 1 pair";
inline constexpr const char* LessonsModeTitle = "What falls, and what you type";
// In the order of PlayModes: the dialog's choices, and the short names of the results.
inline constexpr std::array<const char*, 5> PlayModeChoices{
    "Copy the Turkish words", "Copy the English words",
    "See the Turkish word, type its English meaning",
    "See the English word, type its Turkish meaning", "Hear the Turkish words and type them"};
// Must stay in step with PlayModeChoices: index 3 is English to Turkish in both. A string too many
// does not compile, but one too few does, and leaves a null pointer in the last place.
inline constexpr std::array<const char*, 5> PlayModeNames{
    "copy Turkish", "copy English", "Turkish to English", "English to Turkish", "hear Turkish"};
inline constexpr const char* CodePageTitle = "&Code page of the dictionary:";
// The position carries the meaning: index 0 is page 437 and index 1 is page 857, so reordering the
// texts would swap the pages.
inline constexpr std::array<const char*, 2> CodePageChoices{
    "437, as the tutor's default (Turkish letters as S, G, I)", "857, the Turkish alphabet"};
inline constexpr const char* EveryLessonName = "every lesson";
inline constexpr const char* OneLessonFormat = "lesson %s";
inline constexpr const char* LessonsFormat = "lessons %s";
// The place after the line break is for a reason, such as the one TakeReviewFailure returns once
// it has flushed the writer.
inline constexpr const char* AnswersNotKeptFormat =
    "Not every answer of this game is in the tutor's reviews:\n%s";
inline constexpr const char* WordListTitle = "Choose a word list";
// Qt reads the patterns between the parentheses as the filter. Both cases are listed because
// matching can depend on case; the default word file is matched by *.DAT.
inline constexpr const char* WordListFilter = "Word lists (*.txt *.TXT *.dat *.DAT *.text)";
inline constexpr const char* AnyFileFilter = "All files (*)";
inline constexpr const char* ResultsNotKeptFormat = "Cannot keep the results in %s\n%s";
// MakeUserSettings returns null when neither XDG_CONFIG_HOME nor HOME starts with a slash, so a
// relative path counts as no home: HOME=home alone gives no store.
inline constexpr const char* NothingKept =
    "Cannot keep your settings and results: there is no home directory (HOME is not set, nor "
    "XDG_CONFIG_HOME and XDG_DATA_HOME). The game plays on.";
inline constexpr const char* BestFormat = "Your best on %s with %s: correct WPM=%3.1f.";
// Takes the same arguments in the same order as BestFormat, so one call can serve both.
inline constexpr const char* NewBestFormat = "A new best on %s with %s: correct WPM=%3.1f!";
inline constexpr const char* AccuracyFormat = "Accuracy %.1f %%";
// The tilde stands before a different letter in each menu item here: L, D, P, K, Y, F and N. A new
// item needs a letter not yet taken.
inline constexpr const char* PracticeItem = "~Practise weak keys";
inline constexpr const char* SpeakItem = "Spea~k words";
inline constexpr const char* HearItem = "Hear and t~ype";
inline constexpr const char* FiguresItem = "Show ~figures while playing";
inline constexpr const char* LearnItem = "Lear~n letters";
inline constexpr const char* KeysLearning = "Learning letters: ";
inline constexpr const char* KeysLearningNext = "; next: ";
inline constexpr const char* KeysLearningAll = "; every letter to type is unlocked.";
// Opens with a space because it follows other text; the six is part of the wording and must match
// the number of letters Learn letters starts with.
inline constexpr const char* KeysLearningWidened =
    " (more than six from the start: too few words to type are made of the six most frequent "
    "letters)";
// Starts a new line and ends ready for a list. Both figures are doubles printed without decimals:
// 300.0 and 90.0 give "300 ms a key and 90 %".
inline constexpr const char* KeysLearningShort = "\nStill short of %.0f ms a key and %.0f %%: ";
inline constexpr const char* KeysLearningUnknown = "not typed enough yet";
// The figures of the game under way, in a corner of the field when the player asks for them.
inline constexpr const char* FiguresFormat = "Level %d   %d right   %d missed   WPM %3.1f";
inline constexpr const char* PracticeNote = ", practising weak keys";
inline constexpr const char* ModePractice = "practice";
inline constexpr const char* ModePlain = "plain";
inline constexpr const char* ResultsTitle = "Klavirun results";
inline constexpr const char* ResultsChartTab = "Progress";
inline constexpr const char* ResultsChartChoice = "&Figure:";
inline constexpr const char* ResultsCorrectChoice = "correct WPM";
inline constexpr const char* ResultsChartTitle = "Correct words per minute";
inline constexpr const char* ResultsValueAxis = "correct WPM";
inline constexpr const char* ResultsStandardChoice = "standard WPM";
// Counts characters, not words of the list: 250 characters typed right in 2 minutes are 50 words,
// or 25 a minute.
inline constexpr const char* ResultsStandardTitle =
    "Standard words per minute (five characters a word, typed right)";
inline constexpr const char* ResultsStandardAxis = "standard WPM";
inline constexpr const char* ChartPracticeSuffix = ", practice";
inline constexpr const char* ResultsTableTab = "Last games";
inline constexpr const char* ResultsAccuracySeries = "Accuracy";
// Plain text with a single percent sign, so it must not be passed as a printf format.
inline constexpr const char* ResultsAccuracyAxis = "accuracy %";
inline constexpr const char* KeysTab = "Keys";
inline constexpr const char* KeysLayoutLabel = "&Keyboard:";
inline constexpr const char* KeysLettersTitle = "Weakest letters (missed, time to reach)";
inline constexpr const char* KeysPairsTitle = "Slowest pairs (missed, time between)";
inline constexpr const char* KeysColourLabel = "&Colour by:";
inline constexpr const char* KeysByMisses = "misses";
inline constexpr const char* KeysBySpeed = "speed";
inline constexpr const char* KeysMissedFormat = "%d %% missed";
inline constexpr const char* KeysPractising = "Practising now: ";
// Takes a whole percentage. One in twenty is 5 %, a bound fixed in the text that must agree with
// the one that selects this advice.
inline constexpr const char* AdviceSlowDownFormat =
    "You miss %d %% of your letters: slow down until you miss fewer than one in twenty. The "
    "speed comes back once your fingers are sure.";
inline constexpr const char* AdvicePractise =
    "Practise your weak keys: Options, Practise weak keys lets words with them fall more often.";
inline constexpr const char* AdviceKeepPractising =
    "Keep practising: words with your weak keys fall more often until they are as sure as the "
    "others.";
inline constexpr const char* AdvicePairs =
    "Your keys are sure. For speed, type the slowest pairs as one movement.";
// Takes the key's text, then six ints: percent missed, times meant, right, wrong, missing, and
// typed where not meant. The closing line break lets further lines about the key follow.
inline constexpr const char* KeyHoverFormat = "%s: %d %% missed\n"
                                              "meant %d times: %d right, %d wrong, %d missing\n"
                                              "typed where not meant: %d\n";
inline constexpr const char* KeyOverOneGame = "in the last game that used it";
inline constexpr const char* KeyOverGamesFormat = "over the last %d games that used it";
inline constexpr const char* KeyTypedInstead = "most often typed instead: ";
// Needs a long; an int passed here would be undefined behaviour.
inline constexpr const char* KeyPaceFormat = "%ld ms from the letter before";
inline constexpr const char* KeysEmpty =
    "No keys are kept for this word list yet. Play a game to the end to see which keys you miss.";
inline constexpr const char* ResultsEmpty =
    "No game has been kept yet. Each game you play to the end is kept here.";
