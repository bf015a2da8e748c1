#pragma once

#include <QByteArray>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QFile;
class QIODevice;

// Whole files, by their written paths (see paths.h). Reading gives nothing for a missing file. Writing replaces the
// file completely or not at all. Whatever else goes wrong is a Failure that names the file.
namespace sys {

class Draft;

std::optional<QByteArray> read_bytes(const QString& written_path);

/// A file's bytes where they lie, not copied: for a look at a few of a large file's. None for a missing file.
class FileView {
public:
    explicit FileView(const QString& written_path);
    FileView(const FileView&) = delete;
    FileView& operator=(const FileView&) = delete;
    ~FileView();

    /// Valid while the view lives.
    const std::optional<QByteArray>& bytes() const { return bytes_; }

private:
    std::unique_ptr<QFile> file_;
    std::optional<QByteArray> bytes_;
};

enum class Readers { anyone, owner_only };

void write_bytes(const QString& written_path, QByteArrayView bytes, Readers readers = Readers::anyone);
/// The same for a file that is written as it is made, not held: `write` writes it into the device, and answers
/// false when it could not. Pieces that the device cannot pass on to the file, as on a full disk, fail the whole
/// file, whether or not `write` noticed them.
void write_through(const QString& written_path, const std::function<bool(QIODevice&)>& write);

/// A file that a person wrote or picked, in the code it was saved in, as `text::decode_file` finds it.
std::optional<QString> read_text(const QString& written_path);
std::optional<QStringList> read_lines(const QString& written_path);

/// The bytes that one of the first lines may take.
constexpr qsizetype longest_first_line = 64 * 1024;

/// At most the first `count` lines, read no further into the file than they reach: for a file of a line or a few that
/// may be found large. A line longer than `longest_first_line`, on average, is a Failure.
std::optional<QStringList> read_first_lines(const QString& written_path, int count);

/// Code page 932, with CR LF after every line.
void write_lines(const QString& written_path, const QStringList& lines, Readers readers = Readers::anyone);

/// The same for a file of very many lines, which are written as they come instead of held. The file is replaced by
/// `commit`; until then, and without it, the old one stays as it was.
class LineWriter {
public:
    explicit LineWriter(const QString& written_path);
    LineWriter(const LineWriter&) = delete;
    LineWriter& operator=(const LineWriter&) = delete;
    ~LineWriter();

    void write(const QString& line);
    void commit();

private:
    QString path_;
    std::unique_ptr<Draft> draft_;
};

}  // namespace sys
