/*
 * Builds the personal-information page as the Qt view for ProfileController. One group holds the
 * user name, sex, face list and three password boxes. A second, disabled group holds the
 * password-protection question. The checkbox and the submit button pass user actions to the
 * controller, which calls back through the private ProfileView overrides to fill, enable and clear
 * the widgets; packets reach the controller through plumbing_.
 */
#include "coffrex/profile/ui/profile_page.h"

#include <QBitmap>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>

#include "coffrex/app/ui/coffrex_style.h"

namespace coffrex::profile {
namespace {

// Creates an unlabelled line edit with an accessible name, owned by parent.
QLineEdit* Box(const QString& name, QWidget* parent) {
    auto* box = new QLineEdit(parent);
    box->setAccessibleName(name);
    return box;
}

// Face i + 1 is the picture TabBack/r<i>.bmp of the program's folder, drawn with its mask colour
// transparent. An entry whose picture cannot be loaded keeps its place without a picture, so
// that list positions and face numbers never drift apart.
void FillFaces(QComboBox* faces) {
    // Pictures are looked up next to the executable, not in the working directory.
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/TabBack/");
    faces->setIconSize(QSize(32, 32));
    for (int i = 0; i < kFacePictures; ++i) {
        // A missing or unreadable file leaves picture null, and the entry is added with an empty
        // icon.
        QPixmap picture(folder + QStringLiteral("r%1.bmp").arg(i));
        QIcon icon;
        if (!picture.isNull()) {
            // Pixels exactly equal to RGB(0,128,128) become transparent, the same key colour the
            // art generator writes faces with.
            picture.setMask(picture.createMaskFromColor(QColor(0x00, 0x80, 0x80)));
            icon = QIcon(picture);
        }
        faces->addItem(icon, QString::number(i + 1));
    }
}

}  // namespace

// plumbing_ is declared before controller_, so its sink exists when the controller is built.
ProfilePage::ProfilePage(const PageContext& context, QWidget* parent)
    : QWidget(parent),
      plumbing_(this, context.link, [this](const net::Packet& p) { controller_.HandlePacket(p); }),
      controller_(context.account, plumbing_.sink(), *this) {
    setAccessibleName(QStringLiteral("个人资料"));
    auto* layout = new QGridLayout(this);

    auto* personal = new QRadioButton(QStringLiteral("个人资料修改"), this);
    personal->setAccessibleName(personal->text());
    // With the second button disabled, this one stays the checked choice.
    personal->setChecked(true);
    auto* question = new QRadioButton(QStringLiteral("密码保护问题答案修改"), this);
    question->setAccessibleName(question->text());
    question->setEnabled(false);  // the question part has no request behind it
    layout->addWidget(personal, 0, 0);
    layout->addWidget(question, 0, 1);

    auto* info = new QGroupBox(this);
    auto* grid = new QGridLayout(info);
    userName_ = Box(QStringLiteral("用户名："), info);
    // Read-only: Submit sends the account's user name, not this box's text.
    userName_->setReadOnly(true);
    sex_ = new QComboBox(info);
    sex_->setAccessibleName(QStringLiteral("性  别："));
    // Positions 0 and 1 match sexIndex in ProfileInput.
    sex_->addItems({QStringLiteral("男"), QStringLiteral("女")});
    face_ = new QComboBox(info);
    face_->setAccessibleName(QStringLiteral("形  像："));
    // List position equals face number minus 1.
    FillFaces(face_);
    changePassword_ = new QCheckBox(QStringLiteral("修改密码"), info);
    changePassword_->setAccessibleName(changePassword_->text());
    oldPassword_ = Box(QStringLiteral("旧 密 码："), info);
    newPassword_ = Box(QStringLiteral("新 密 码："), info);
    confirmation_ = Box(QStringLiteral("确认密码："), info);
    for (QLineEdit* box : {oldPassword_, newPassword_, confirmation_}) {
        box->setEchoMode(QLineEdit::Password);
    }
    auto* submit = new QPushButton(QStringLiteral("修  改"), info);
    submit->setAccessibleName(QStringLiteral("修改"));

    int row = 0;
    // Puts label, field and optional note in columns 0 to 2 of the current row; row is captured by
    // reference, so each call moves to the next row, and setBuddy ties the label to its field.
    auto addRow = [&](const QString& label, QWidget* field, const QString& note = {}) {
        auto* caption = new QLabel(label, info);
        caption->setBuddy(field);
        grid->addWidget(caption, row, 0);
        grid->addWidget(field, row, 1);
        if (!note.isEmpty()) grid->addWidget(new QLabel(note, info), row, 2);
        ++row;
    };
    addRow(QStringLiteral("用户名："), userName_);
    addRow(QStringLiteral("性  别："), sex_);
    addRow(QStringLiteral("形  像："), face_);
    // The checkbox takes its own row, in the field column without a caption.
    grid->addWidget(changePassword_, row++, 1);
    addRow(QStringLiteral("旧 密 码："), oldPassword_);
    // The note is only a hint; the controller applies the real length rule.
    addRow(QStringLiteral("新 密 码："), newPassword_, QStringLiteral("(6-12位)"));
    addRow(QStringLiteral("确认密码："), confirmation_);
    grid->addWidget(submit, row++, 1);
    layout->addWidget(info, 1, 0);

    // Present but disabled: the password-protection question.
    auto* questionBox = new QGroupBox(QStringLiteral("密码保护问题答案修改"), this);
    // Disabling the group disables every widget inside it.
    questionBox->setEnabled(false);
    auto* qgrid = new QGridLayout(questionBox);
    const QString qlabels[4] = {
        QStringLiteral("请选择您所设定的问题："), QStringLiteral("请输入此问题的老答案："),
        QStringLiteral("请输入此问题的新答案："), QStringLiteral("请再次输入此问题的新答案：")};
    for (int i = 0; i < 4; ++i) {
        // The question field is an empty combo box; the three answer fields are line edits.
        QWidget* field = i == 0 ? static_cast<QWidget*>(new QComboBox(questionBox))
                                : Box(qlabels[i], questionBox);
        field->setAccessibleName(qlabels[i]);
        qgrid->addWidget(new QLabel(qlabels[i], questionBox), i, 0);
        qgrid->addWidget(field, i, 1);
    }
    layout->addWidget(questionBox, 1, 1);
    // Stretching the empty row below pushes both groups to the top.
    layout->setRowStretch(2, 1);

    // Each toggle enables or disables the three password boxes and empties them.
    connect(changePassword_, &QCheckBox::toggled, this,
            [this](bool on) { controller_.SetChangePassword(on); });
    connect(submit, &QPushButton::clicked, this, [this] {
        // Values are listed in ProfileInput's member order, as aggregate initialisation requires.
        controller_.Submit({sex_->currentIndex(), face_->currentIndex(),
                            changePassword_->isChecked(), oldPassword_->text(),
                            newPassword_->text(), confirmation_->text()});
    });
}

void ProfilePage::ShowMessage(const QString& text) { ShowInfo(this, text); }
bool ProfilePage::Ask(const QString& question) { return AskQuestion(this, question); }

// Indices come from the controller, with the face position already clamped to the list.
void ProfilePage::ShowProfile(const QString& userName, int sexIndex, int faceIndex) {
    userName_->setText(userName);
    sex_->setCurrentIndex(sexIndex);
    face_->setCurrentIndex(faceIndex);
}

void ProfilePage::SetPasswordBoxesEnabled(bool enabled) {
    for (QLineEdit* box : {oldPassword_, newPassword_, confirmation_}) box->setEnabled(enabled);
}

// The new and confirmation boxes are always emptied; kAll also empties the old box.
void ProfilePage::ClearPasswordBoxes(bank::ClearBoxes which) {
    newPassword_->clear();
    confirmation_->clear();
    if (which == bank::ClearBoxes::kNewAndConfirm) {
        newPassword_->setFocus();
        return;
    }
    oldPassword_->clear();
    // A disabled box cannot take focus, so when Start clears with the boxes disabled, focus is
    // left alone.
    if (oldPassword_->isEnabled()) oldPassword_->setFocus();
}

}  // namespace coffrex::profile
