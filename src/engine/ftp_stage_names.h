/*
 * Holds, as compile-time text, the names that tell which step of which job a connection is at. One
 * macro table is expanded twice, first into a constant per stage and then into the array All,
 * which therefore keeps the table's order. FTP_TaskOf cuts a stage name at its first "-" and looks
 * the front part up among the task names, so the prefix alone decides the task: "SIZE-LIST-0"
 * belongs to Size, not to List. The views point at string literals, which live as long as the
 * program, so nothing here is allocated or owned.
 */
#pragma once

#include <QStringView>

#include <array>

// The stage machine's names: a task, "-" and a step. A reply is read in the
// light of the stage whose command went out last; the task picks the error
// routine of an error reply and what an abort does.
namespace FTP_TaskName {
// "LOGIN-AUTH-1" is cut at index 5, its first dash, and so gives this name; the later dash plays
// no part. No login stage has a "-CWD" twin, as "LOGIN-4" covers both the "CWD" and its "PWD".
inline constexpr QStringView Login = u"LOGIN";
// Covers just the stages that begin with it, such as "LIST-0". The listings made inside other
// tasks, such as "RETR-LIST-0" or "DEL-LIST-0", have their own task in front, so their errors and
// aborts are handled as that task's.
inline constexpr QStringView List = u"LIST";
// A download's folder listings, "RETR-LIST-0" to "RETR-LIST-2", stay in this task because of their
// prefix. Renaming one to begin with "LIST-" would move it to another branch and another error
// routine.
inline constexpr QStringView Retr = u"RETR";
// Even the longest name, "STOR-SETDIR-3-CWD", is cut at index 4 and gives this text, so steps may
// hold as many dashes as they need.
inline constexpr QStringView Stor = u"STOR";
// The one task whose stage has no step: without a dash FTP_TaskOf takes the whole stage name, and
// the underscore does not separate. The stage table spells the same text a second time, so both
// must change together, or the stage would fall to FTP_Task::Other.
inline constexpr QStringView RawCommand = u"FTP_CMD";
// The front part is compared whole, not as a prefix: "DEL-ITEM" matches, while a stage called
// "DELETE-0" would give FTP_Task::Other.
inline constexpr QStringView Del = u"DEL";
// FTP_TaskOf ignores letter case, so "batch-item" would find this entry as well as "BATCH-ITEM".
inline constexpr QStringView Batch = u"BATCH";
// The task is named like a command but spans more than that command: "SIZE-TYPE", which sends
// "TYPE I", and "SIZE-LIST-0" are Size stages too. What was sent is told by the stage, not by the
// task.
inline constexpr QStringView Size = u"SIZE";
// All six stages of this task, from "RNFR-START" to "RNFR-CANCEL", share this front part, and none
// of them has a "-CWD" twin.
inline constexpr QStringView Rnfr = u"RNFR";
// A further task needs more than a constant here: a value in FTP_Task, a row in kFTP_Tasks and
// that array's size raised from 10. Without the row its stages are taken for FTP_Task::Other.
inline constexpr QStringView Mkd = u"MKD";
} // namespace FTP_TaskName

// Every stage, "…-CWD" ones (a "CWD" confirmed with "PWD") included, as
// X(constant, name). The list below is generated from the same table, so a
// stage cannot be named without being in it.
#define TW_FTP_STAGES(X) \
    /* Login, in the order a login passes them. */                                                        \
    X(Login0, u"LOGIN-0")                                                                                 \
    X(LoginAuth1, u"LOGIN-AUTH-1")          /* "AUTH TLS", TLS on both connections */                     \
    X(LoginAuth2, u"LOGIN-AUTH-2")          /* "PBSZ 0" */                                                \
    X(LoginAuth3, u"LOGIN-AUTH-3")          /* "PROT P", or "AUTH TLS" for the control connection only */ \
    X(Login1, u"LOGIN-1")                   /* "USER" */                                                  \
    X(Login2, u"LOGIN-2")                   /* "PASS" */                                                  \
    X(LoginFeat, u"LOGIN-FEAT")             /* "FEAT" */                                                  \
    X(LoginProt, u"LOGIN-PROT")             /* "NOOP" */                                                  \
    X(LoginPwd, u"LOGIN-PWD")               /* "SYST" before the login directory is asked for */          \
    X(Login3, u"LOGIN-3")                   /* "SYST" or "PWD" */                                         \
    X(Login4, u"LOGIN-4")                   /* "CWD" into the initial path, then "PWD" */                 \
    X(ListCwd, u"LIST-CWD")                                                                               \
    X(List0, u"LIST-0")                                                                                   \
    X(List1, u"LIST-1")                                                                                   \
    X(List2, u"LIST-2")                                                                                   \
    X(ListLink, u"LIST-LINK")               /* "CWD" into a link of unknown target */                     \
    X(StorStart, u"STOR-START")                                                                           \
    X(StorExists, u"STOR-EXISTS")                                                                         \
    X(Stor2, u"STOR-2")                                                                                   \
    X(Stor3, u"STOR-3")                                                                                   \
    X(Stor5, u"STOR-5")                                                                                   \
    X(StorSetDir, u"STOR-SETDIR")                                                                         \
    X(StorSetDirCwd, u"STOR-SETDIR-CWD")                                                                  \
    X(StorSetDir2, u"STOR-SETDIR-2")                                                                      \
    X(StorSetDir3, u"STOR-SETDIR-3")                                                                      \
    X(StorSetDir3Cwd, u"STOR-SETDIR-3-CWD")                                                               \
    X(Stor0, u"STOR-0")                                                                                   \
    X(StorResume, u"STOR-RESUME")                                                                         \
    X(StorEnd, u"STOR-END")                                                                               \
    X(StorEndCwd, u"STOR-END-CWD")                                                                        \
    X(StorDone, u"STOR-DONE")                                                                             \
    X(RetrStart, u"RETR-START")                                                                           \
    X(RetrStartCwd, u"RETR-START-CWD")                                                                    \
    X(RetrLink, u"RETR-LINK")               /* "CWD" into a link of unknown target */                     \
    X(RetrList0, u"RETR-LIST-0")                                                                          \
    X(RetrList1, u"RETR-LIST-1")                                                                          \
    X(RetrExists, u"RETR-EXISTS")                                                                         \
    X(RetrPort, u"RETR-PORT")                                                                             \
    X(RetrResume, u"RETR-RESUME")                                                                         \
    X(RetrUpd, u"RETR-UPD")                                                                               \
    X(RetrUpdCwd, u"RETR-UPD-CWD")                                                                        \
    X(RetrDone, u"RETR-DONE")                                                                             \
    X(RetrList2, u"RETR-LIST-2")                                                                          \
    X(RetrEnd, u"RETR-END")                                                                               \
    X(RetrEndCwd, u"RETR-END-CWD")                                                                        \
    /* Deletion, batch changes and folder size walk their queues alike: a start */                        \
    /* stage per row, a folder's listing, a done stage, and the end of the run. */                        \
    X(DelStart, u"DEL-START")                                                                             \
    X(DelStartCwd, u"DEL-START-CWD")                                                                      \
    X(DelItem, u"DEL-ITEM")                                                                               \
    X(DelItemCwd, u"DEL-ITEM-CWD")                                                                        \
    X(DelList0, u"DEL-LIST-0")                                                                            \
    X(DelList1, u"DEL-LIST-1")                                                                            \
    X(DelDone, u"DEL-DONE")                                                                               \
    X(DelEnd, u"DEL-END")                                                                                 \
    X(DelEndCwd, u"DEL-END-CWD")                                                                          \
    X(BatchStart, u"BATCH-START")                                                                         \
    X(BatchStartCwd, u"BATCH-START-CWD")                                                                  \
    X(BatchItem, u"BATCH-ITEM")                                                                           \
    X(BatchItemCwd, u"BATCH-ITEM-CWD")                                                                    \
    X(BatchList0, u"BATCH-LIST-0")                                                                        \
    X(BatchList1, u"BATCH-LIST-1")                                                                        \
    X(BatchDone, u"BATCH-DONE")                                                                           \
    X(BatchEnd, u"BATCH-END")                                                                             \
    X(BatchEndCwd, u"BATCH-END-CWD")                                                                      \
    X(SizeStart, u"SIZE-START")                                                                           \
    X(SizeStartCwd, u"SIZE-START-CWD")                                                                    \
    X(SizeLink, u"SIZE-LINK")               /* "CWD" into a link of unknown target */                     \
    X(SizeType, u"SIZE-TYPE")               /* "TYPE I" before the size of a file */                      \
    X(SizeFile, u"SIZE-FILE")               /* "SIZE" of a file */                                        \
    X(SizeList0, u"SIZE-LIST-0")                                                                          \
    X(SizeList1, u"SIZE-LIST-1")                                                                          \
    X(SizeUpd, u"SIZE-UPD")                                                                               \
    X(SizeUpdCwd, u"SIZE-UPD-CWD")                                                                        \
    X(SizeDone, u"SIZE-DONE")                                                                             \
    X(SizeEnd, u"SIZE-END")                                                                               \
    X(SizeEndCwd, u"SIZE-END-CWD")                                                                        \
    X(RnfrStart, u"RNFR-START")                                                                           \
    X(RnfrExists, u"RNFR-EXISTS")                                                                         \
    X(Rnfr0, u"RNFR-0")                                                                                   \
    X(Rnfr1, u"RNFR-1")                                                                                   \
    X(Rnfr2, u"RNFR-2")                                                                                   \
    X(RnfrCancel, u"RNFR-CANCEL")                                                                         \
    X(MkdStart, u"MKD-START")                                                                             \
    X(Mkd0, u"MKD-0")                                                                                     \
    X(RawCommand, u"FTP_CMD")

namespace FTP_StageName {
// The row X(Login0, u"LOGIN-0") becomes a QStringView constant Login0 holding "LOGIN-0". The
// semicolon belongs to the macro because the table puts nothing between its rows. "inline" lets
// every source file that includes this header share one object per name. The helper is undefined
// after use, while TW_FTP_STAGES itself stays defined for whoever includes the header.
#define TW_FTP_STAGE_CONSTANT(constant, name) inline constexpr QStringView constant = name;
TW_FTP_STAGES(TW_FTP_STAGE_CONSTANT)
#undef TW_FTP_STAGE_CONSTANT

#define TW_FTP_STAGE_ENTRY(constant, name) constant,
inline constexpr std::array All = {TW_FTP_STAGES(TW_FTP_STAGE_ENTRY)};
#undef TW_FTP_STAGE_ENTRY
} // namespace FTP_StageName
