#pragma once

#include "framework/gui/secret_store.h"

#include <QString>

// The secret store as the server list uses it: its first failure in a run
// tells the user once that passwords are kept only until quitting.
tw::SecretStore& Accounts_Secrets();

// Hands the store a server's password when it differs from what the store is
// known to hold. An empty password removes only an entry known to exist, so
// an entry that could not be read is never wiped.
void Accounts_StorePassword(const QString& id, const QString& password);
