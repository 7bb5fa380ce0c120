/*
 * A popup frame of face buttons with one grid page per tier, switched by exclusive tab buttons
 * over a stacked widget. Every face button is also kept in one flat list in page order, so an
 * index maps back to (page, number) for lookup and for animation. The frame filters enter and
 * focus events on the face buttons so that at most one QMovie plays, on the button being pointed
 * at. A click hides the frame and emits faceChosen.
 */
#include "hall/chat/ui/face_picker.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMovie>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "hall/chat/logic/face_codes.h"

namespace hall::chat {

namespace {

constexpr int kCell = 26;
const char* const kPageNames[kFacePages] = {"非会员", "蓝钻", "黄钻"};

QString PicturePath(const QString& folder, int page, int number) {
    // Page 0 uses the letter 'a', page 1 uses 'b' and page 2 uses 'c'.
    return folder + FacePictureName(QChar(u'a' + page), number) + QStringLiteral(".gif");
}

}  // namespace

FacePicker::FacePicker(const QString& facesFolder, QWidget* parent)
    : QFrame(parent), folder_(facesFolder) {
    setObjectName(QStringLiteral("facePicker"));
    setAccessibleName(QStringLiteral("表情"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);

    auto* tabRow = new QHBoxLayout;
    pages_ = new QStackedWidget(this);
    for (int page = 0; page < kFacePages; ++page) {
        auto* tab = new QToolButton(this);
        tab->setText(QString::fromUtf8(kPageNames[page]));
        tab->setAccessibleName(tab->text());
        tab->setCheckable(true);
        // Auto-exclusive works among siblings, so checking one tab unchecks the others.
        tab->setAutoExclusive(true);
        connect(tab, &QToolButton::clicked, this, [this, page] { showPage(page); });
        tabRow->addWidget(tab);
        tabs_ << tab;

        auto* grid = new QWidget(pages_);
        auto* cells = new QGridLayout(grid);
        cells->setSpacing(0);
        cells->setContentsMargins(0, 0, 0, 0);
        for (int number = 0; number < kFacesPerPage; ++number) {
            auto* face = new QToolButton(grid);
            face->setAutoRaise(true);  // the cell under the mouse is highlighted
            face->setFixedSize(kCell, kCell);
            face->setIconSize(QSize(kCell - 2, kCell - 2));
            face->setIcon(QIcon(QPixmap(PicturePath(folder_, page, number))));
            face->setAccessibleName(QStringLiteral("表情%1").arg(FaceCode(page, number)));
            face->setToolTip(FaceCode(page, number));
            face->installEventFilter(this);
            connect(face, &QToolButton::clicked, this, [this, page, number] {
                hide();
                emit faceChosen(page, number);
            });
            // Fills row by row; with kFaceColumns at 9, number 20 lands in row 2, column 2.
            cells->addWidget(face, number / kFaceColumns, number % kFaceColumns);
            // Appended in page order, which gives the page * kFacesPerPage + number index used by
            // faceButton and animate.
            faces_ << face;
        }
        pages_->addWidget(grid);
    }
    tabRow->addStretch();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 4, 8, 4);
    column->addLayout(tabRow);
    column->addWidget(pages_);
    showPage(0);
}

void FacePicker::showPage(int page) {
    // Out-of-range pages are ignored, leaving the current page as it was.
    if (page < 0 || page >= kFacePages) return;
    page_ = page;
    tabs_[page]->setChecked(true);
    pages_->setCurrentIndex(page);
}

QToolButton* FacePicker::faceButton(int page, int number) const {
    // value returns nullptr for an index outside the list.
    return faces_.value(page * kFacesPerPage + number);
}

bool FacePicker::eventFilter(QObject* watched, QEvent* event) {
    auto* button = qobject_cast<QToolButton*>(watched);
    if (button) {
        switch (event->type()) {
            case QEvent::Enter:
            case QEvent::FocusIn:
                animate(button, true);
                break;
            case QEvent::Leave:
            case QEvent::FocusOut:
                animate(button, false);
                break;
            default:
                break;
        }
    }
    // Events are only observed, never consumed, so the buttons still receive them.
    return QFrame::eventFilter(watched, event);
}

void FacePicker::animate(QToolButton* button, bool on) {
    // One face plays at a time: the one the user points at.
    if (playing_) {
        playing_->stop();
        delete playing_;
        playing_ = nullptr;
    }
    playingButton_ = nullptr;
    if (!on) return;
    // A button not in faces_, such as a tab, gets no animation.
    const int index = faces_.indexOf(button);
    if (index < 0) return;
    // Splits the flat index back; with kFacesPerPage at 54, index 60 is page 1, number 6.
    playing_ = new QMovie(PicturePath(folder_, index / kFacesPerPage, index % kFacesPerPage),
                          QByteArray(), this);
    playingButton_ = button;
    connect(playing_, &QMovie::frameChanged, this, [this] {
        // Each new frame becomes the button's icon.
        if (playingButton_ && playing_) playingButton_->setIcon(QIcon(playing_->currentPixmap()));
    });
    playing_->start();
}

}  // namespace hall::chat
