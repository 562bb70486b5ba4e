// Tells when files of a folder are created, written, renamed into it or removed, through inotify:
// no polling, so an idle program stays asleep until something happens there.
#pragma once

#include <QObject>
#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>

class QSocketNotifier;

namespace platform {

class FolderWatch final : public QObject {
    Q_OBJECT

public:
    using NameFilter = std::function<bool(std::string_view fileName)>;
    // Watches `folder` for the files whose names `filter` takes. Without inotify, or for a folder
    // that cannot be watched, it stays silent (watching() is false).
    FolderWatch(const std::filesystem::path& folder, NameFilter filter);
    ~FolderWatch() override;
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    bool watching() const { return watch_ >= 0; }

signals:
    // One or more of the files changed; emitted once for the events read together.
    void changed();

private:
    void readable();

    int fd_ = -1;
    int watch_ = -1;
    std::unique_ptr<QSocketNotifier> notifier_;
    NameFilter filter_;
};

}  // namespace platform
