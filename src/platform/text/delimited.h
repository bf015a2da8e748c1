#pragma once

#include <QStringList>
#include <vector>

// Comma- or tab-separated text.
namespace text {

/// A record of a delimited file: one line, or more where a quoted field holds line ends, as spreadsheets write a cell
/// of several lines.
struct Record {
    int line = 1;  ///< Where it starts in the file, from 1, as an editor counts: CR LF, LF and CR each end a line.
    QString text;  ///< As the file has it, without the line end that ends it.
};

struct DelimitedText {
    QChar separator = u',';
    std::vector<Record> records;  ///< An empty line is a record without text.
};

/// The records of a file's text. A field that begins with a double quote runs on to the quote that closes it, over
/// line ends too; one that no quote closes ends with its line. A file whose first line that holds anything holds a
/// tab outside quotes is cut at tabs only, as its columns are that line's: a comma in "1,234.5" is the figure's. A
/// stray tab in a comma-separated file then stays in its field rather than cutting its line apart.
DelimitedText split_records(QStringView text);

enum class Controls {
    kept,      ///< Control characters are characters of their fields.
    separate,  ///< Outside quotes a run of them separates fields, unless a separator or the line's end is next to it.
};

/// Blanks belong to the fields. A field that begins with a double quote runs to the closing one, and two quotes inside
/// it stand for one. A separator at the end is followed by an empty field; an empty line has no fields.
QStringList split_fields(QStringView line, QChar separator = u',', Controls controls = Controls::kept);

enum class Quoting { never, when_needed, always };

QString join_fields(const QStringList& fields, QChar separator = u',', Quoting quoting = Quoting::always);

/// The text in double quotes, with those inside it doubled.
QString quoted(QString field);

}  // namespace text
