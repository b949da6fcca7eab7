// The knowledge-base window's list of questions, its articles and its
// Contact button.

#include "support/knowledgebase/dlg_tickets.h"

#include "support/knowledgebase/knowledge_base_reply.h"
#include "support/ticket/dlg_new_ticket.h"
#include "support/web/support_address.h"

#include "common/link_opening.h"
#include "common/list_row_background.h"
#include "common/texts/localized_texts.h"
#include "dialogs/dialog_instance.h"
#include "startup/resources/resource_accessors.h"

#include "framework/core/exceptions.h"
#include "framework/gui/graphics.h"
#include "framework/gui/qt_boundary.h"
#include "framework/gui/sound_player.h"

#include <QUrl>

namespace {

constexpr int kTicketsKindColumn = 1;
constexpr int kTicketsFlagColumn = 2;
const QColor kTicketsSelectedText(0xFF, 0xFF, 0xFF);
const QColor kTicketsPlainText(0x00, 0x00, 0x00);

tw::Ref<tw::Picture> ticketsKindPicture(const QVariant& tag)
{
    switch (KnowledgeBase_KindOf(tag.toString())) {
    case KnowledgeBaseKind::Screenshot:
        return Icon_Screenshot();
    case KnowledgeBaseKind::Video:
        return Icon_YouTube();
    case KnowledgeBaseKind::None:
        break;
    }
    return {};
}

QUrl ticketsPageBase()
{
    return QUrl(Support_Address(u"/"));
}

} // namespace

Dlg_Tickets::Dlg_Tickets()
{
    // The main window's, wherever a saved frame puts it: kept above it and in its Window menu.
    BelongsToOwner = true;
    Super_Constructor();
}

Dlg_Tickets& Dlg_Tickets_Instance()
{
    return Dialog_OpenOrNew<Dlg_Tickets>();
}

void Dlg_Tickets::Event_Opening()
{
    Interface_RestoreState();
    KnowledgeBase_List()->Send(QStringLiteral("GET"),
                               Support_Address(kSupportKnowledgeBasePath, Support_ProductQuery()),
                               kSupportFetchTimeoutSeconds);
}

void Dlg_Tickets::KnowledgeBase_List_ContentReceived(WindowHttpMember*, const QString&, int status,
                                                     const QString& body)
{
    // An error page lists no questions.
    if (!tw::HTTPSocket::IsSuccess(status)) {
        showNotice(Dlg_Tickets::kError_ListFailed());
        return;
    }
    tw::ListBox& list = *LB_KnowledgeBase();
    const tw::Ref<tw::Picture> document = Icon_Doc_Grey();
    for (const KnowledgeBaseRow& article : KnowledgeBase_ReadList(body)) {
        list.AddRow(article.title);
        const int row = list.LastIndex();
        list.SetRowPicture(row, document);
        list.SetRowTag(row, article.id);
        list.SetCellTag(row, kTicketsKindColumn, article.kind);
        list.SetCell(row, kTicketsFlagColumn, KnowledgeBase_Flag(article.language));
        list.SetCellBold(row, 0, true);
    }
    Progress_Bar()->setVisible(false);
}

void Dlg_Tickets::KnowledgeBase_Entry_ContentReceived(WindowHttpMember*, const QString&, int status,
                                                      const QString& body)
{
    if (!tw::HTTPSocket::IsSuccess(status)) {
        showNotice(Dlg_Tickets::kError_ArticleFailed());
        return;
    }
    // A reply without an article in its field (a page of some other kind) is no answer.
    const QString article = KnowledgeBase_ReadArticle(body);
    if (article.trimmed().isEmpty()) {
        showNotice(Dlg_Tickets::kError_ArticleFailed());
        return;
    }
    try {
        HTMLViewer_Ticket()->LoadPage(article, ticketsPageBase());
    } catch (const tw::RuntimeException&) {
        // A long page whose file cannot be written: logged, and said.
        tw::ReportUnhandledException(std::current_exception());
        showNotice(Dlg_Tickets::kError_ArticleFailed());
        return;
    }
    Progress_Bar()->setVisible(false);
}

void Dlg_Tickets::KnowledgeBase_List_Error(WindowHttpMember*, int)
{
    showNotice(Dlg_Tickets::kError_ListFailed());
}

void Dlg_Tickets::KnowledgeBase_Entry_Error(WindowHttpMember*, int)
{
    showNotice(Dlg_Tickets::kError_ArticleFailed());
}

void Dlg_Tickets::showNotice(const QString& text)
{
    HTMLViewer_Ticket()->ShowNotice(text);
    Progress_Bar()->setVisible(false);
}

void Dlg_Tickets::HTMLViewer_Ticket_LinkClicked(kits::HTMLViewer*, const QUrl& url)
{
    Interface_OpenUrl(url);
}

bool Dlg_Tickets::LB_KnowledgeBase_PaintCellBackground(tw::ListBox* sender, tw::Graphics& g, int row, int)
{
    return Interface_PaintRowBackground(sender, g, row);
}

bool Dlg_Tickets::LB_KnowledgeBase_PaintCellText(tw::ListBox* sender, tw::Graphics& g, int row, int column, int,
                                                 int)
{
    if (row < sender->RowCount())
        g.SetForeColor(sender->Selected(row) ? kTicketsSelectedText : kTicketsPlainText);
    if (column != kTicketsKindColumn)
        return false;
    if (const tw::Ref<tw::Picture> picture = ticketsKindPicture(sender->CellTag(row, kTicketsKindColumn)))
        g.DrawPicture(*picture, QPointF(0, g.Height() / 2.0 - picture->Height() / 2.0));
    return true;
}

void Dlg_Tickets::LB_KnowledgeBase_SelectionChanged(tw::ListBox* sender)
{
    Progress_Bar()->setVisible(true);
    try {
        const int row = sender->ListIndex();
        const QString id = sender->RowTagAs<QString>(row);
        // Sending drops an answer still on its way: it is for the row left behind.
        KnowledgeBase_Entry()->Send(QStringLiteral("GET"),
                                    Support_Address(kSupportKnowledgeBasePath, Support_ArticleQuery(id)),
                                    kSupportFetchTimeoutSeconds);
        sender->SetCellBold(row, 0, false);
    } catch (const tw::RuntimeException&) {
        // No row is selected: nothing to ask for. The page shown stays, and
        // an answer on its way still comes, the bar showing until it does.
        tw::Sound().Beep();
        Progress_Bar()->setVisible(KnowledgeBase_Entry()->IsBusy());
    }
}

void Dlg_Tickets::PB_Contact_Pressed(tw::PushButton*)
{
    // Modal to this window only: the main windows stay usable meanwhile.
    Dlg_NewTicket_Instance().ShowModal(this, tw::Modality::Window);
}
