// What a screen reader sees of a help topic (Qt serves it over AT-SPI): the topic as read-only
// text that a reader reads by characters, words and lines, as Qt's own text browser offers it,
// and each of its links as a child element of the text, a link named by its words, with the
// extents of those words and an action that follows it. Qt's bridge to AT-SPI carries no
// hypertext interface, so that the links are elements of their own.
#pragma once

class QAccessibleInterface;

namespace helpviewer {

class TopicView;

// Installs the reader's view of the topic, once per process.
void InstallTopicAccessibility();

// The reader's element of the link of `view` (to be registered by the caller).
QAccessibleInterface* NewLinkAccessible(TopicView& view, int link);

}  // namespace helpviewer
