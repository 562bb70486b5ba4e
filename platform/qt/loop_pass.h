// A check run at the end of every pass of the thread's event loop, just before the thread may
// sleep, in nested loops too (modal dialogs, message boxes, popup menus). Whatever the program set
// while handling an event is seen before it sleeps, without the code that set it doing anything.
// It runs only while the thread is awake anyway, so it never wakes the program by itself.
#pragma once

#include <QMetaObject>
#include <functional>

namespace platform {

class LoopPassWatch {
public:
    explicit LoopPassWatch(std::function<void()> check);
    ~LoopPassWatch();
    LoopPassWatch(const LoopPassWatch&) = delete;
    LoopPassWatch& operator=(const LoopPassWatch&) = delete;

private:
    QMetaObject::Connection connection_;
};

}  // namespace platform
