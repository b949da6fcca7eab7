#pragma once

#include <QStringView>

// The stage machine's names: a task, "-" and a step. A reply is read in the
// light of the stage whose command went out last; the task picks the error
// routine of an error reply and what an abort does.
namespace FTP_TaskName {
inline constexpr QStringView Login = u"LOGIN";
inline constexpr QStringView List = u"LIST";
inline constexpr QStringView Retr = u"RETR";
inline constexpr QStringView Stor = u"STOR";
inline constexpr QStringView RawCommand = u"FTP_CMD";
inline constexpr QStringView Del = u"DEL";
inline constexpr QStringView Batch = u"BATCH";
inline constexpr QStringView Size = u"SIZE";
inline constexpr QStringView Rnfr = u"RNFR";
inline constexpr QStringView Mkd = u"MKD";
} // namespace FTP_TaskName

namespace FTP_StageName {
// Login, in the order a login passes them.
inline constexpr QStringView Login0 = u"LOGIN-0";
inline constexpr QStringView LoginAuth1 = u"LOGIN-AUTH-1"; // "AUTH TLS", TLS on both connections
inline constexpr QStringView LoginAuth2 = u"LOGIN-AUTH-2"; // "PBSZ 0"
inline constexpr QStringView LoginAuth3 = u"LOGIN-AUTH-3"; // "PROT P", or "AUTH TLS" for the control connection only
inline constexpr QStringView Login1 = u"LOGIN-1";          // "USER"
inline constexpr QStringView Login2 = u"LOGIN-2";          // "PASS"
inline constexpr QStringView LoginFeat = u"LOGIN-FEAT";    // "FEAT"
inline constexpr QStringView LoginProt = u"LOGIN-PROT";    // "NOOP"
inline constexpr QStringView LoginPwd = u"LOGIN-PWD";      // "SYST" before the login directory is asked for
inline constexpr QStringView Login3 = u"LOGIN-3";          // "SYST" or "PWD"
inline constexpr QStringView Login4 = u"LOGIN-4";          // "CWD" into the initial path, then "PWD"

inline constexpr QStringView ListCwd = u"LIST-CWD";
inline constexpr QStringView List0 = u"LIST-0";
inline constexpr QStringView List1 = u"LIST-1";
inline constexpr QStringView List2 = u"LIST-2";

inline constexpr QStringView StorStart = u"STOR-START";
inline constexpr QStringView StorExists = u"STOR-EXISTS";
inline constexpr QStringView Stor2 = u"STOR-2";
inline constexpr QStringView Stor3 = u"STOR-3";
inline constexpr QStringView Stor5 = u"STOR-5";
inline constexpr QStringView StorSetDir = u"STOR-SETDIR";
inline constexpr QStringView StorSetDir2 = u"STOR-SETDIR-2";
inline constexpr QStringView StorSetDir3 = u"STOR-SETDIR-3";
inline constexpr QStringView Stor0 = u"STOR-0";
inline constexpr QStringView StorResume = u"STOR-RESUME";
inline constexpr QStringView StorEnd = u"STOR-END";
inline constexpr QStringView StorDone = u"STOR-DONE";
inline constexpr QStringView RetrStart = u"RETR-START";
inline constexpr QStringView RetrStartCwd = u"RETR-START-CWD";
inline constexpr QStringView RetrList0 = u"RETR-LIST-0";
inline constexpr QStringView RetrList1 = u"RETR-LIST-1";
inline constexpr QStringView RetrExists = u"RETR-EXISTS";
inline constexpr QStringView RetrPort = u"RETR-PORT";
inline constexpr QStringView RetrResume = u"RETR-RESUME";
inline constexpr QStringView RetrUpd = u"RETR-UPD";
inline constexpr QStringView RetrDone = u"RETR-DONE";
inline constexpr QStringView RetrList2 = u"RETR-LIST-2";
inline constexpr QStringView RetrEnd = u"RETR-END";
// Deletion, batch changes and folder size walk their queues alike: a start
// stage per row, a folder's listing, a done stage, and the end of the run.
inline constexpr QStringView DelStart = u"DEL-START";
inline constexpr QStringView DelStartCwd = u"DEL-START-CWD";
inline constexpr QStringView DelItem = u"DEL-ITEM";
inline constexpr QStringView DelList0 = u"DEL-LIST-0";
inline constexpr QStringView DelList1 = u"DEL-LIST-1";
inline constexpr QStringView DelDone = u"DEL-DONE";
inline constexpr QStringView DelEnd = u"DEL-END";
inline constexpr QStringView BatchStart = u"BATCH-START";
inline constexpr QStringView BatchStartCwd = u"BATCH-START-CWD";
inline constexpr QStringView BatchItem = u"BATCH-ITEM";
inline constexpr QStringView BatchList0 = u"BATCH-LIST-0";
inline constexpr QStringView BatchList1 = u"BATCH-LIST-1";
inline constexpr QStringView BatchDone = u"BATCH-DONE";
inline constexpr QStringView BatchEnd = u"BATCH-END";
inline constexpr QStringView SizeStart = u"SIZE-START";
inline constexpr QStringView SizeStartCwd = u"SIZE-START-CWD";
inline constexpr QStringView SizeList0 = u"SIZE-LIST-0";
inline constexpr QStringView SizeList1 = u"SIZE-LIST-1";
inline constexpr QStringView SizeUpd = u"SIZE-UPD";
inline constexpr QStringView SizeDone = u"SIZE-DONE";
inline constexpr QStringView SizeEnd = u"SIZE-END";
inline constexpr QStringView RnfrStart = u"RNFR-START";
inline constexpr QStringView RnfrExists = u"RNFR-EXISTS";
inline constexpr QStringView Rnfr0 = u"RNFR-0";
inline constexpr QStringView Rnfr1 = u"RNFR-1";
inline constexpr QStringView Rnfr2 = u"RNFR-2";
inline constexpr QStringView RnfrCancel = u"RNFR-CANCEL";
inline constexpr QStringView MkdStart = u"MKD-START";
inline constexpr QStringView Mkd0 = u"MKD-0";
inline constexpr QStringView RawCommand = u"FTP_CMD";
} // namespace FTP_StageName
