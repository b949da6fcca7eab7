#pragma once

#include "app/maker_site.h"

#include <QString>

// The support service's requests, all on the maker's site (MakerSite_Url, one
// host) over https.
inline constexpr auto kSupportRatingSummaryPath = u"/store/get_rating_and_review_data.php";
inline constexpr auto kSupportReviewPostPath = u"/store/add_rating_and_review.php";
inline constexpr auto kSupportKnowledgeBasePath = u"/store/get_knowledge_base.php";
inline constexpr auto kSupportTicketPostPath = u"/site/support/helpdesk.php";

// The longest wait of an asynchronous request and of a synchronous post.
inline constexpr int kSupportFetchTimeoutSeconds = MakerSite::kRequestTimeoutSeconds;
inline constexpr int kSupportPostTimeoutSeconds = 10;

// The address of path (and query) on the support service.
QString Support_Address(QStringView path, const QString& query = {});

// "sku=" and the product code: the query of the rating summary and the article list.
QString Support_ProductQuery();
// "id=" and the article's id: the query of one article. Letters, digits and
// "-._~" go as the list gave them, every other byte of its UTF-8 percent-encoded,
// so an id can add no field to the query nor cut it short.
QString Support_ArticleQuery(const QString& id);
