#include "Export.h"

#include "screens/Selection.h"

namespace {

std::string_view withoutPadding(std::string_view field) {
    const auto last = field.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string_view() : field.substr(0, last + 1);
}

void writeCell(std::ostream& out, std::string_view cell, TableFormat format) {
    if (format == TableFormat::Tsv || cell.find_first_of(",\"\r\n") == std::string_view::npos) {
        out << cell;
        return;
    }
    out << '"';
    for (char c : cell) {
        out << c;
        if (c == '"') {
            out << '"';
        }
    }
    out << '"';
}

void writeRow(std::ostream& out, std::string_view lesson, std::string_view turkish,
              std::string_view english, TableFormat format) {
    const char delimiter = format == TableFormat::Csv ? ',' : '\t';
    writeCell(out, lesson, format);
    out << delimiter;
    writeCell(out, turkish, format);
    out << delimiter;
    writeCell(out, english, format);
    out << (format == TableFormat::Csv ? "\r\n" : "\n");
}

} // namespace

int exportPairs(DictionaryFile& dictionary, const ExportOptions& options, std::ostream& out) {
    // The drill's rule: a lesson is wanted when ",<number>," stands in the expanded list.
    const std::optional<std::string> wanted =
        options.lessons ? std::optional(expandSelection(*options.lessons)) : std::nullopt;
    writeRow(out, "lesson", "turkish", "english", options.format);
    int written = 0;
    dictionary.open();
    for (dictionary.readNext(); !dictionary.atEnd(); dictionary.readNext()) {
        const int lesson = dictionary.lessonNumber();
        if (lesson == 0) {
            continue; // deleted
        }
        const std::string number = std::to_string(lesson);
        if (wanted && wanted->find("," + number + ",") == std::string::npos) {
            continue;
        }
        writeRow(out, number,
                 codepage::toUtf8(options.codePage, withoutPadding(dictionary.turkish())),
                 codepage::toUtf8(options.codePage, withoutPadding(dictionary.english())),
                 options.format);
        ++written;
    }
    dictionary.close();
    return written;
}
