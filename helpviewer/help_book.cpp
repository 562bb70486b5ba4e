/*
 * Reads a help folder into memory and answers lookups from it. Loading walks the map line by line,
 * reads each listed file for its title and plain text, and stores both also in folded form, so
 * that a search is a plain substring test. Files are read only while loading, so later changes to
 * them do not reach titles, search or the readable flag.
 */
#include "helpviewer/help_book.h"

#include <QStringList>
#include <QTextDocument>
#include <string>

#include "core/file_io.h"

namespace helpviewer {
namespace {

std::optional<QString> readUtf8(const std::filesystem::path& path) {
    std::string bytes;
    if (core::file_io::readAll(path, bytes) != 0) return std::nullopt;
    return QString::fromUtf8(bytes);
}

// The first heading ("# 時計の書式"), without its marks.
QString titleOf(const QString& markdown) {
    for (const QString& line : markdown.split(u'\n')) {
        const QString t = line.trimmed();
        if (t.startsWith(u'#')) {
            // Heading marks of any depth go: "## 時計" gives i = 2 and the title "時計".
            qsizetype i = 0;
            while (i < t.size() && t[i] == u'#') ++i;
            return t.mid(i).trimmed();
        }
    }
    return {};
}

// One line of the map: "3002  control_bar.md", "-  clock_template.md"; "#" starts a remark.
std::optional<HelpTopic> mapLine(QString line) {
    // The remark goes first, so "3002  control_bar.md  # bar" leaves two fields, while a blank or
    // pure remark line leaves none and is skipped. A file name holding "#" or a blank cannot be
    // listed.
    if (const qsizetype hash = line.indexOf(u'#'); hash >= 0) line.truncate(hash);
    const QStringList fields = line.simplified().split(u' ', Qt::SkipEmptyParts);
    if (fields.size() != 2) return std::nullopt;
    HelpTopic topic;
    if (fields[0] != u"-") {
        bool ok = false;
        topic.context = fields[0].toInt(&ok);
        // 0 is refused as a written number because it marks the "-" topics.
        if (!ok || topic.context <= 0) return std::nullopt;
    }
    // A topic is a file of the folder itself, never a path that leads out of it.
    if (fields[1].contains(u'/') || fields[1].startsWith(u'.')) return std::nullopt;
    topic.file = fields[1];
    return topic;
}

}  // namespace

std::optional<HelpBook> HelpBook::load(const std::filesystem::path& folder) {
    const std::optional<QString> map = readUtf8(folder / kMapFile);
    if (!map) return std::nullopt;
    HelpBook book;
    book.folder_ = folder;
    for (const QString& line : map->split(u'\n')) {
        std::optional<HelpTopic> topic = mapLine(line);
        if (!topic) continue;
        if (const std::optional<QString> text = readUtf8(book.pathOf(*topic))) {
            topic->readable = true;
            topic->title = titleOf(*text);
            QTextDocument doc;
            doc.setMarkdown(*text);
            topic->plainText = doc.toPlainText();
        }
        // Covers a readable file without a heading as well as an unreadable one, so the list has a
        // name to show for either.
        if (topic->title.isEmpty()) topic->title = topic->file;
        // The three vectors share one index, which search relies on: push to all of them or none.
        // The topic is moved last, since its title and text are still read here.
        book.searchTitles_.push_back(searchForm(topic->title));
        book.searchTexts_.push_back(searchForm(topic->plainText));
        book.topics_.push_back(std::move(*topic));
    }
    return book;
}

const HelpTopic* HelpBook::topicFor(std::int32_t context) const {
    // Without this, 0 would match the first "-" topic, whose context is also 0. When a number is
    // listed twice, the earlier line wins.
    if (context == 0) context = kContents;
    for (const HelpTopic& t : topics_)
        if (t.context == context) return &t;
    return nullptr;
}

const HelpTopic* HelpBook::topicOfFile(const QString& file) const {
    for (const HelpTopic& t : topics_)
        if (t.file == file) return &t;
    return nullptr;
}

std::filesystem::path HelpBook::pathOf(const HelpTopic& topic) const {
    return folder_ / topic.file.toStdString();  // UTF-8, as the file system names files
}

QString HelpBook::searchForm(const QString& text) {
    // NFKC makes half-width katakana full-width and full-width Latin letters half-width.
    return text.normalized(QString::NormalizationForm_KC).toCaseFolded();
}

std::vector<const HelpTopic*> HelpBook::search(const QString& words) const {
    const QString wanted = searchForm(words.trimmed());
    // The pointers lead into topics_ and hold only while that vector lives unchanged.
    std::vector<const HelpTopic*> inTitle, inText;
    if (wanted.isEmpty()) return {};
    for (std::size_t i = 0; i < topics_.size(); ++i) {
        if (searchTitles_[i].contains(wanted))
            inTitle.push_back(&topics_[i]);
        else if (searchTexts_[i].contains(wanted))
            inText.push_back(&topics_[i]);
    }
    inTitle.insert(inTitle.end(), inText.begin(), inText.end());
    return inTitle;
}

}  // namespace helpviewer
