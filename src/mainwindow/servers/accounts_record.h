#pragma once

#include "engine/ftp_server.h"

#include <QString>

// The record of one line of "Accounts.ini", its password that of field 7 (a
// file of an older version kept it there). An empty field 13 gets a new
// identifier, and idMade then says so.
FTP_ServerPtr Accounts_RecordFromLine(const QString& line, bool& idMade);

// The line of one record, without line end: field 7 empty, TAB, CR and LF
// taken out of the texts, a new identifier for a record without one. A record
// without a date throws tw::NilObjectException.
QString Accounts_LineFromRecord(const FTP_Server& server);

// Every account field of from into to; to keeps its date object, set in place.
void Accounts_CopyRecord(FTP_Server& to, const FTP_Server& from);
