#include "helpviewer/help_viewer.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>

#include "core/title.h"
#include "forms/access_key_menu.h"
#include "forms/controls/control_accessibility.h"
#include "forms/controls/list_box.h"
#include "forms/text/font_mapping.h"
#include "forms/text/line_box.h"
#include "helpviewer/topic_view.h"
#include "platform/qt/qt_text.h"
#include "sjis/sjis.h"

namespace helpviewer {
namespace {

QString text(std::string_view utf8) { return platform::toQt(sjis::lit(utf8)); }

constexpr int kFileRole = Qt::UserRole;

// The viewer's size at its first opening, in pixels, kept inside the screen.
constexpr QSize kFirstSize{780, 600};

}  // namespace

HelpViewer::HelpViewer(const HelpBook& book, MissingTopic missing)
    : QWidget(nullptr, Qt::Window), book_(book), missing_(std::move(missing)) {
    setAttribute(Qt::WA_DeleteOnClose, false);  // closing hides it; the next request shows it again
    setObjectName("HelpViewer");
    forms::InstallAccessibleFactories();
    // A Japanese face of the desktop's kind for every text of the viewer, whatever the desktop's
    // default font is (a CJK fallback could draw kanji in Chinese forms).
    QFont font(forms::drawnFamily(QStringLiteral("MS UI Gothic")));
    font.setPointSizeF(10.5);
    setFont(font);
    setWindowIcon(QApplication::windowIcon());

    contents_ = new QPushButton(text("目次(&C)"), this);
    back_ = new QPushButton(text("戻る(&B)"), this);
    forward_ = new QPushButton(text("進む(&F)"), this);
    auto* searchLabel = new QLabel(text("検索(&S):"), this);
    searchBox_ = new forms::LineBox(this);
    searchBox_->setPlaceholderText(text("調べたい言葉"));
    searchBox_->setClearButtonEnabled(true);
    searchLabel->setBuddy(searchBox_);
    // A reader says a control's name and then its access key (Alt+C): the hint in brackets is
    // not said as part of the name.
    for (QPushButton* b : {contents_, back_, forward_}) {
        b->setAutoDefault(false);
        b->setAccessibleName(forms::SplitCaption(b->text()).spoken);
    }
    searchBox_->setAccessibleName(text("検索"));
    searchLabel->setAccessibleName(text("検索"));  // a reader names the box by its label
    for (QToolButton* clear : searchBox_->findChildren<QToolButton*>()) clear->setAccessibleName(text("検索語を消す"));
    back_->setEnabled(false);
    forward_->setEnabled(false);

    topicList_ = new forms::ListBox(this);
    topicList_->setAccessibleName(text("項目の一覧"));
    searchResult_ = new QLabel(this);
    searchResult_->setWordWrap(true);
    browser_ = new TopicView(this);
    browser_->setOpenLinks(false);  // links go through followLink, which knows the topics
    browser_->setOpenExternalLinks(false);
    browser_->verticalScrollBar()->setAccessibleName(text("縦スクロール"));
    browser_->horizontalScrollBar()->setAccessibleName(text("横スクロール"));
    topicList_->verticalScrollBar()->setAccessibleName(text("縦スクロール"));
    topicList_->horizontalScrollBar()->setAccessibleName(text("横スクロール"));

    auto* tools = new QHBoxLayout;
    tools->addWidget(contents_);
    tools->addWidget(back_);
    tools->addWidget(forward_);
    tools->addStretch(1);
    tools->addWidget(searchLabel);
    tools->addWidget(searchBox_, 1);

    auto* side = new QWidget(this);
    auto* sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(0, 0, 0, 0);
    sideLayout->addWidget(topicList_, 1);
    sideLayout->addWidget(searchResult_);

    auto* split = new QSplitter(this);
    split->addWidget(side);
    split->addWidget(browser_);
    split->setStretchFactor(0, 0);
    split->setStretchFactor(1, 1);
    split->setSizes({210, 570});

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(tools);
    layout->addWidget(split, 1);

    connect(contents_, &QPushButton::clicked, this, [this] { showContents(); });
    connect(back_, &QPushButton::clicked, this, [this] { back(); });
    connect(forward_, &QPushButton::clicked, this, [this] { forward(); });
    connect(browser_, &QTextBrowser::backwardAvailable, back_, &QPushButton::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QPushButton::setEnabled);
    connect(browser_, &QTextBrowser::sourceChanged, this, [this](const QUrl& url) { sourceChanged(url); });
    connect(browser_, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) { followLink(url); });
    connect(searchBox_, &QLineEdit::textChanged, this, [this](const QString& words) { search(words); });
    connect(searchBox_, &QLineEdit::returnPressed, this, [this] {
        if (topicList_->count() > 0) openListed(0);
    });
    connect(topicList_, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { openListed(topicList_->row(item)); });
    connect(topicList_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { openListed(topicList_->row(item)); });

    search(QString());
    QSize size = kFirstSize;
    if (QScreen* screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size() * 9 / 10);
    resize(size);
}

HelpViewer::~HelpViewer() = default;

void HelpViewer::showTopic(const HelpTopic& topic) {
    browser_->setSource(QUrl::fromLocalFile(QString::fromStdString(book_.pathOf(topic).string())),
                        QTextDocument::MarkdownResource);
}

void HelpViewer::showContents() {
    if (const HelpTopic* contents = book_.topicFor(HelpBook::kContents)) showTopic(*contents);
}

void HelpViewer::back() { browser_->backward(); }

void HelpViewer::forward() { browser_->forward(); }

void HelpViewer::bringToFront() {
    if (QWidget* active = QApplication::activeWindow(); active && active != this) opener_ = active;
    stayUsableUnderModalDialogs();
    if (isMinimized()) showNormal();
    show();
    raise();
    activateWindow();
}

void HelpViewer::followLink(const QUrl& link) {
    const QUrl target = browser_->source().resolved(link);
    const QString file =
        target.isLocalFile() ? QUrl(target).adjusted(QUrl::RemoveFragment).fileName() : link.toString();
    const HelpTopic* topic = target.isLocalFile() ? book_.topicOfFile(file) : nullptr;
    if (!topic || !topic->readable) {
        if (missing_) missing_(file);
        return;
    }
    showTopic(*topic);
}

void HelpViewer::search(const QString& words) {
    if (words.trimmed().isEmpty()) {
        std::vector<const HelpTopic*> all;
        for (const HelpTopic& t : book_.topics()) all.push_back(&t);
        fillTopicList(all);
        searchResult_->clear();
        searchResult_->hide();
        highlight_.clear();
        return;
    }
    const std::vector<const HelpTopic*> found = book_.search(words);
    fillTopicList(found);
    searchResult_->setText(found.empty() ? text("見つかりません。")
                                         : QString::number(found.size()) + text(" 件の項目に見つかりました。"));
    searchResult_->show();
    highlight_ = words.trimmed();
}

void HelpViewer::fillTopicList(const std::vector<const HelpTopic*>& topics) {
    topicList_->clear();
    for (const HelpTopic* t : topics) {
        auto* item = new QListWidgetItem(t->title, topicList_);
        item->setData(kFileRole, t->file);
    }
    markListed();
}

void HelpViewer::openListed(int row) {
    QListWidgetItem* item = topicList_->item(row);
    if (!item) return;
    const HelpTopic* topic = book_.topicOfFile(item->data(kFileRole).toString());
    if (!topic) return;
    if (!topic->readable) {
        if (missing_) missing_(topic->file);
        return;
    }
    const QString words = highlight_;
    if (topic != current_) showTopic(*topic);
    // Mark the first place of the words, when the topic holds them in the form they were typed.
    if (!words.isEmpty()) {
        browser_->moveCursor(QTextCursor::Start);
        browser_->find(words);
    }
}

void HelpViewer::sourceChanged(const QUrl& url) {
    current_ = book_.topicOfFile(url.fileName());
    const QString title = current_ ? current_->title : url.fileName();
    setWindowTitle(platform::toQt(core::ProgramTitle()) + text(" ヘルプ - ") + title);
    // A reader tells the viewer by the topic it shows, and the topic's text by its title.
    setAccessibleName(title);
    browser_->setAccessibleName(title);
    markListed();
}

void HelpViewer::markListed() {
    topicList_->clearSelection();
    for (int row = 0; row < topicList_->count(); ++row)
        if (current_ && topicList_->item(row)->data(kFileRole).toString() == current_->file)
            topicList_->setCurrentRow(row);
}

void HelpViewer::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    if (e->key() == Qt::Key_F1 && e->modifiers() == Qt::NoModifier) {
        showContents();
        return;
    }
    if (e->matches(QKeySequence::Find)) {
        searchBox_->setFocus();
        searchBox_->selectAll();
        return;
    }
    QWidget::keyPressEvent(e);
}

void HelpViewer::closeEvent(QCloseEvent* e) {
    QWidget::closeEvent(e);
    // Without a window manager's help (or with one slow to choose) no window of the program has
    // the keyboard once the viewer is gone; the one that asked for the help gets it back.
    if (opener_ && opener_->isVisible()) {
        opener_->raise();
        opener_->activateWindow();
    }
    opener_.clear();
}

bool HelpViewer::event(QEvent* e) {
    // A modal dialog of the program that opens while the viewer is there would shut it off; the
    // viewer then joins that dialog at once (the change cannot be made while Qt is still telling
    // the windows which of them are blocked).
    if (e->type() == QEvent::WindowBlocked) QTimer::singleShot(0, this, [this] { stayUsableUnderModalDialogs(); });
    return QWidget::event(e);
}

void HelpViewer::stayUsableUnderModalDialogs() {
    // The windows a modal window leads (its transient windows) stay usable while it is open. When
    // the dialog closes, the viewer is blocked by the next modal window or by none.
    winId();  // makes the window handle
    QWindow* own = windowHandle();
    if (!own) return;
    QWindow* modal = QGuiApplication::modalWindow();
    if (modal == own) modal = nullptr;
    if (own->transientParent() == modal) return;
    QObject::disconnect(modalClosed_);
    own->setTransientParent(modal);
    // Once that dialog goes, the viewer is an ordinary window again (or joins the next dialog).
    if (modal)
        modalClosed_ = connect(modal, &QWindow::visibleChanged, this, [this](bool visible) {
            if (!visible) QTimer::singleShot(0, this, [this] { stayUsableUnderModalDialogs(); });
        });
}

}  // namespace helpviewer
