// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The dictionary over arbitrary file contents (partial records, bytes above 0x7F and below
// 0x20): every walk ends at the last whole record, lesson values stay in range, and an append
// lands right after the last whole record.
#include "FuzzFile.h"
#include "dictionary/DictionaryFile.h"

#include <sys/stat.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const FuzzFile file("VOCARIN.DAT");
    file.write(data, size);
    const auto wholeRecords = static_cast<std::int32_t>(size / RECORD_LENGTH);

    DictionaryFile dictionary(file.path());
    dictionary.open();
    std::int32_t walked = 0;
    for (dictionary.readNext(); !dictionary.atEnd(); dictionary.readNext()) {
        ++walked;
        const int lesson = dictionary.lessonNumber();
        if (lesson < 0 || lesson > 99 || dictionary.lessonText().size() != 2 ||
            dictionary.turkish().size() != 16 || dictionary.english().size() != 16)
            std::abort();
    }
    if (walked != wholeRecords || dictionary.lessonNumber() > 99)
        std::abort();

    const std::int32_t append = dictionary.findAppendRecord();
    if (append != wholeRecords + 1)
        std::abort();
    dictionary.setLesson(7);
    dictionary.setTurkish("EV");
    dictionary.setEnglish("HOUSE");
    dictionary.writeAt(append);
    dictionary.close();

    struct stat info {};
    if (stat(file.path().c_str(), &info) != 0 ||
        info.st_size != static_cast<off_t>(append) * RECORD_LENGTH)
        std::abort();
    return 0;
}
