#pragma once

#include <QString>

// The support service's requests, all on the maker's site (MakerSite_Url, one
// host) over https. The query values go in as they are, unencoded.
inline constexpr auto kSupportRatingSummaryPath = u"/store/get_rating_and_review_data.php";
inline constexpr auto kSupportReviewPostPath = u"/store/add_rating_and_review.php";
inline constexpr auto kSupportKnowledgeBasePath = u"/store/get_knowledge_base.php";
inline constexpr auto kSupportTicketPostPath = u"/site/support/helpdesk.php";

// The longest wait of an asynchronous request and of a synchronous post.
inline constexpr int kSupportFetchTimeoutSeconds = 60;
inline constexpr int kSupportPostTimeoutSeconds = 10;

// The address of path (and query) on the support service.
QString Support_Address(QStringView path, const QString& query = {});

// "sku=" and the product code: the query of the rating summary and the article list.
QString Support_ProductQuery();
// "id=" and the article's id as the list gave it: the query of one article.
QString Support_ArticleQuery(const QString& id);
