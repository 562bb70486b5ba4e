// The program's help as it lies in its folder: the file "contexts.txt" lists every topic in the
// order of the contents, each with its context number ("-" for a topic that only others link to);
// each topic is a Markdown file whose first heading is its title. The help is a document of the
// help system, written in UTF-8 like any text a viewer shows, not one of the program's texts.
#pragma once

#include <QString>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace helpviewer {

struct HelpTopic {
    std::int32_t context = 0;  // 0: reached only through links and the contents
    QString file;              // the file name inside the folder, "clock_template.md"
    QString title;             // the first heading; the file name while the file cannot be read
    bool readable = false;     // the file was there and could be read
    QString plainText;         // title and text without Markdown marks, for the search
};

class HelpBook {
public:
    static constexpr const char* kMapFile = "contexts.txt";
    static constexpr std::int32_t kContents = 1000;

    // The book of a folder; nothing when the folder has no readable map.
    static std::optional<HelpBook> load(const std::filesystem::path& folder);

    const std::filesystem::path& folder() const { return folder_; }
    // In the order of the contents.
    const std::vector<HelpTopic>& topics() const { return topics_; }
    // The topic of a context number; 0 stands for the contents. Null when the map has none.
    const HelpTopic* topicFor(std::int32_t context) const;
    // The topic kept in `file` (a name inside the folder); null for a file the map does not list.
    const HelpTopic* topicOfFile(const QString& file) const;
    std::filesystem::path pathOf(const HelpTopic& topic) const;

    // The topics whose title or text holds `words`, those with it in the title first, otherwise in
    // the order of the contents. Letters of both widths (ｺﾝﾄﾛｰﾙ and コントロール, Ａ and A) and of
    // both cases meet; blanks around the words do not count. No words, no topics.
    std::vector<const HelpTopic*> search(const QString& words) const;

    // The form in which a text and the words are compared.
    static QString searchForm(const QString& text);

private:
    std::filesystem::path folder_;
    std::vector<HelpTopic> topics_;
    std::vector<QString> searchTexts_;  // searchForm of each topic's plain text
    std::vector<QString> searchTitles_;
};

}  // namespace helpviewer
