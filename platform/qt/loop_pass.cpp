/*
 * Ties the check to the aboutToBlock signal of the current thread's event dispatcher; without a
 * dispatcher at construction it never runs.
 */
#include "platform/qt/loop_pass.h"

#include <QAbstractEventDispatcher>

namespace platform {

LoopPassWatch::LoopPassWatch(std::function<void()> check) {
    if (QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance())
        connection_ = QObject::connect(d, &QAbstractEventDispatcher::aboutToBlock, std::move(check));
}

LoopPassWatch::~LoopPassWatch() { QObject::disconnect(connection_); }

}  // namespace platform
