#pragma once

#include "kits/htmlview/html_viewer.h"
#include "kits/splitter/window_splitter.h"
#include "support/web/window_http_member.h"

#include "common/texts/text_constant.h"

#include "framework/core/ref.h"
#include "framework/gui/list_box.h"
#include "framework/gui/progress_bar.h"
#include "framework/gui/push_button.h"
#include "framework/gui/window_base.h"

namespace tw {
class Graphics;
}

// The knowledge-base window: the support service's questions in a list, the
// chosen answer as a page below it, a splitter between the two and "Contact
// Support" for the ticket form. An ordinary resizable window that keeps its
// frame and splitter in the preferences; there is at most one.
class Dlg_Tickets final : public tw::WindowBase {
    Q_OBJECT
public:
    Dlg_Tickets();

    // A reply up to this length comes whole: a Base64 picture soon outgrows
    // the socket's usual limit, and so does a long list of questions.
    static constexpr qint64 kReplyContentLimit = 16 * 1024 * 1024;

    // The window's own texts, keyed "Dlg_Tickets.<name>".
#define TW_TEXT(name, english) static constexpr tw::TextConstant name{u"Dlg_Tickets." #name, u"" english};
#include "common/texts/modules/dlg_tickets.inc"
#undef TW_TEXT

#define X(name, type) \
    tw::Ref<type> name() const { return Control<type>(u"" #name); }
#include "support/knowledgebase/dlg_tickets_controls.inc"
#undef X

    bool LB_KnowledgeBase_PaintCellBackground(tw::ListBox* sender, tw::Graphics& g, int row, int column);
    bool LB_KnowledgeBase_PaintCellText(tw::ListBox* sender, tw::Graphics& g, int row, int column, int x, int y);
    void LB_KnowledgeBase_SelectionChanged(tw::ListBox* sender);
    void KnowledgeBase_List_ContentReceived(WindowHttpMember* sender, const QString& url, int status,
                                            const QString& body);
    void KnowledgeBase_Entry_ContentReceived(WindowHttpMember* sender, const QString& url, int status,
                                             const QString& body);
    // A request that ended without a reply, or with one that is no answer: the
    // bar goes and a notice says so.
    void KnowledgeBase_List_Error(WindowHttpMember* sender, int code);
    void KnowledgeBase_Entry_Error(WindowHttpMember* sender, int code);
    void HTMLViewer_Ticket_LinkClicked(kits::HTMLViewer* sender, const QUrl& url);
    void PB_Contact_Pressed(tw::PushButton* sender);
    void Window_Splitter_SplitterMoved(kits::WindowSplitter* sender, int x, int y);

    void Event_Opening() override;
    void Event_Activated() override;
    void Event_Resizing() override;
    void Event_Resized() override;
    void Event_Closing() override;

    // Keeps the splitter at least its MinAfterArea above the content's bottom.
    void Interface_Resized();
    // Places the list above the splitter and the viewer below it.
    void Interface_SplitterHasMoved();
    // The frame and the splitter into the preferences, which are saved.
    void Interface_SaveState();
    // The saved frame fitted to the screens, and the saved splitter.
    void Interface_RestoreState();

protected:
    void Layout() override;
    void CreateControls() override { _CreateControls0(); }
    void AddMenuHandlers() override;

private:
    void _CreateControls0();
    // The page of one of our own notices in the viewer, the bar hidden.
    void showNotice(const QString& text);
};

// The open knowledge-base window, or a new one, built and opened (its list
// requested) but not shown.
Dlg_Tickets& Dlg_Tickets_Instance();
