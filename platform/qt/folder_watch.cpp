#include "platform/qt/folder_watch.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <array>

namespace platform {

FolderWatch::FolderWatch(const std::filesystem::path& folder, NameFilter filter) : filter_(std::move(filter)) {
    fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd_ < 0) return;
    // A synchronising program writes a file it receives under a temporary name and renames it into
    // place (IN_MOVED_TO); an editor or a copy writes it in place (IN_CLOSE_WRITE).
    watch_ = inotify_add_watch(fd_, folder.c_str(),
                               IN_CLOSE_WRITE | IN_MOVED_TO | IN_MOVED_FROM | IN_CREATE | IN_DELETE | IN_ONLYDIR);
    if (watch_ < 0) {
        ::close(fd_);
        fd_ = -1;
        return;
    }
    notifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, this, [this] { readable(); });
}

FolderWatch::~FolderWatch() {
    notifier_.reset();
    if (fd_ >= 0) ::close(fd_);
}

void FolderWatch::readable() {
    alignas(inotify_event) std::array<char, 4096> buf;
    bool followed = false;
    for (;;) {
        const ssize_t n = ::read(fd_, buf.data(), buf.size());
        if (n <= 0) break;
        for (ssize_t i = 0; i < n;) {
            const auto* ev = reinterpret_cast<const inotify_event*>(buf.data() + i);
            if (ev->len > 0 && filter_(std::string_view(ev->name))) followed = true;
            i += static_cast<ssize_t>(sizeof(inotify_event) + ev->len);
        }
    }
    if (followed) emit changed();
}

}  // namespace platform
