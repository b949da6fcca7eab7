/*
 * Asks what to do when a file to be transferred already exists, and leaves the answer in App() for
 * the caller. The controls are created at design positions; Event_Opening then puts the file name
 * into the question, fits the button row to its captions and resets the answer to Stop. The
 * buttons go through answer, which stores the result, marks the dialog as answered and closes it.
 * Event_Closing writes Stop again unless that mark is set.
 */
#include "dialogs/dlg_file_exist_with_resume.h"

#include "app/main.h"
#include "common/dialog_layout.h"
#include "common/texts/localized_texts.h"
#include "common/texts/placeholders.h"
#include "dialogs/dialog_instance.h"
#include "framework/gui/anchor_layout.h"
#include "framework/gui/graphics.h"

#include <QStyle>

#include <algorithm>
#include <cmath>

namespace {

// Locked to the left and top only, so controls stay where they are when Event_Opening widens the
// window.
constexpr unsigned kFileExistLocks = tw::LockLeft | tw::LockTop;
constexpr int kFileExistDesignWidth = 500;
constexpr int kFileExistRowMargin = 20;
constexpr int kFileExistButtonGap = 12;
constexpr int kFileExistMinimumButtonWidth = 92;

// A button of the answer row, in the row's font: "System" at the given size.
tw::PushButton* fileExistButton(int fontSize, const QString& caption)
{
    auto* button = new tw::PushButton(caption);
    button->setFont(Interface_FontOf(QStringLiteral("System"), fontSize, false));
    // Remembers the requested size so that fileExistButtonWidth measures the caption in the font
    // it is drawn in.
    button->setProperty("twFontSize", fontSize);
    return button;
}

int fileExistButtonWidth(const tw::PushButton& button)
{
    const int measured = Interface_GetStringWidth(button.Caption(), QStringLiteral("System"),
                                                  button.property("twFontSize").toInt(), false);
    // A caption 50 wide gives 90 and is raised to 92; one 70 wide gives 110.
    return std::max(measured + 40, kFileExistMinimumButtonWidth);
}

} // namespace

Dlg_FileExistWithResume::Dlg_FileExistWithResume()
{
    Super_Constructor();
}

void Dlg_FileExistWithResume::Layout()
{
    SetTitle(QStringLiteral("Caution"));
    resize(kFileExistDesignWidth, 150);
    SetResizable(false);
}

void Dlg_FileExistWithResume::CreateControls0()
{
    auto* question =
        RegisterControl(QStringLiteral("StaticText1"), new tw::Label(kGenericAlerts::kAlert_FileAlreadyExistsReplace()));
    // The label ends at 78 + 402 = 480, leaving the row margin of 20 in the 500 wide window.
    tw::Place(question, {78, 14, 402, 48}, kFileExistLocks);
    question->setFont(Interface_FontOf(QStringLiteral("System"), 12, false));
    question->SetMultiline(true);

    auto* replace = RegisterControl(QStringLiteral("PB_Replace"), fileExistButton(12, kStandardButtons::kReplaceBtn()));
    // The x and width of the four buttons are provisional, since Event_Opening recomputes both; y
    // and height stay as set here.
    tw::Place(replace, {361, 110, 92, 20}, kFileExistLocks);
    replace->Default = true;
    replace->Events.Pressed.Bind(this, &Dlg_FileExistWithResume::PB_Replace_Pressed);

    auto* stop = RegisterControl(QStringLiteral("PB_Stop"), fileExistButton(12, kStandardButtons::kStopBtn()));
    tw::Place(stop, {48, 110, 92, 20}, kFileExistLocks);
    stop->Cancel = true;
    stop->Events.Pressed.Bind(this, &Dlg_FileExistWithResume::PB_Stop_Pressed);

    auto* icon = RegisterControl(QStringLiteral("Canvas1"), new tw::Canvas);
    tw::Place(icon, {20, 14, 39, 37}, kFileExistLocks);
    icon->SetTransparent(true);
    icon->SetAcceptFocus(false);
    icon->Events.Paint.Bind([this](tw::Graphics& g) { Canvas1_Paint(g); });

    auto* skip = RegisterControl(QStringLiteral("PB_Skip"), fileExistButton(0, kStandardButtons::kSkipBtn()));
    tw::Place(skip, {152, 110, 92, 20}, kFileExistLocks);
    skip->Events.Pressed.Bind(this, &Dlg_FileExistWithResume::PB_Skip_Pressed);

    auto* resume = RegisterControl(QStringLiteral("PB_Resume"), fileExistButton(0, kStandardButtons::kResumeBtn()));
    tw::Place(resume, {256, 110, 92, 20}, kFileExistLocks);
    resume->Events.Pressed.Bind(this, &Dlg_FileExistWithResume::PB_Resume_Pressed);

    auto* applyToAll = RegisterControl(QStringLiteral("CK_ApplyToAll"), new tw::CheckBox(kStandardButtons::kApplyToAllBtn()));
    tw::Place(applyToAll, {78, 66, 402, 20}, kFileExistLocks);
    applyToAll->setFont(Interface_FontOf(QStringLiteral("System"), 0, false));

    SetTabOrder({question, replace, stop, icon, skip, resume, applyToAll});
}

void Dlg_FileExistWithResume::Event_Opening()
{
    // A missing file gives an empty name rather than a failure.
    const tw::FolderItem& file = App().Transfer_FolderItem;
    const tw::Ref<tw::Label> question = StaticText1();
    // The label's own text is the template, so once filled it no longer holds the placeholder.
    question->SetText(tw::Fill(question->Text(), file ? file.Name() : QString()));

    // Listed in their order on screen, from left to right, which the loops below rely on.
    const QList<tw::PushButton*> row{PB_Stop().get(), PB_Skip().get(), PB_Resume().get(), PB_Replace().get()};
    // Two margins and three gaps make 76. Four buttons at the minimum of 92 bring the total to
    // 444, so the window keeps its 500.
    int total = 2 * kFileExistRowMargin + 3 * kFileExistButtonGap;
    for (tw::PushButton* button : row) {
        button->resize(fileExistButtonWidth(*button), button->height());
        total += button->width();
    }
    if (total > kFileExistDesignWidth)
        SetWidth(total);

    // Centres the buttons without the margins: 250 - (444 - 40) / 2 = 48, then 152, 256 and 360.
    // With a total of 512 the window grows to 512 and the row starts at 20, exactly the margin.
    int left = int(std::trunc(Width() / 2.0 - (total - 2 * kFileExistRowMargin) / 2.0));
    for (tw::PushButton* button : row) {
        button->move(left, button->y());
        left += button->width() + kFileExistButtonGap;
    }
    // Follows the final width, so it must come after SetWidth: 402 at 500, 414 at 512.
    question->resize(Width() - question->x() - kFileExistRowMargin, question->height());

    // The earlier answer goes: any ending but an answering button is Stop.
    App().ActionResult = -1;
    App().ActionApplyToAll = false;
}

void Dlg_FileExistWithResume::Canvas1_Paint(tw::Graphics& g)
{
    // Size and icon both come from the current style, so the warning sign matches the platform's
    // own message boxes.
    const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    const QIcon icon = style()->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, this);
    g.DrawPicture(tw::Picture(icon.pixmap(size, size)), 0, 0);
}

// Everything is stored before Close, because Event_Closing would otherwise find answered_ unset
// and replace the result with Stop. The results are 1 for replace, 2 for resume, 0 for skip and -1
// for stop.
void Dlg_FileExistWithResume::answer(qint64 result, bool applyToAll)
{
    App().ActionApplyToAll = applyToAll;
    App().ActionResult = result;
    answered_ = true;
    Close();
}

void Dlg_FileExistWithResume::PB_Replace_Pressed(tw::PushButton*)
{
    answer(1, CK_ApplyToAll()->Value());
}

void Dlg_FileExistWithResume::PB_Resume_Pressed(tw::PushButton*)
{
    answer(2, CK_ApplyToAll()->Value());
}

void Dlg_FileExistWithResume::PB_Skip_Pressed(tw::PushButton*)
{
    answer(0, CK_ApplyToAll()->Value());
}

void Dlg_FileExistWithResume::PB_Stop_Pressed(tw::PushButton*)
{
    // The check box is ignored here, so stopping never carries over to other files.
    answer(-1, false);
}

void Dlg_FileExistWithResume::Event_Closing()
{
    // Reached without an answer when the window is closed by other means than the four buttons;
    // that counts as Stop, whatever the check box says.
    if (answered_)
        return;
    App().ActionResult = -1;
    App().ActionApplyToAll = false;
}

Dlg_FileExistWithResume& Dlg_FileExistWithResume_Instance()
{
    // A dialog already waiting modally is not reused, so its question and check box stay its own.
    // The answer fields in App() are shared by all instances, however.
    return Dialog_OpenOrNew<Dlg_FileExistWithResume>();
}
