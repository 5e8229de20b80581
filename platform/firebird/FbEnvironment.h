// Process set-up the embedded engine needs before its first attachment.
#pragma once

#include <QString>

// Debian's engine keeps its lock files in /tmp/firebird, created by whichever
// user came first with group-only access, so another user can be refused.
// When FIREBIRD_LOCK is not set, this points it at a private folder of the
// current user (under XDG_RUNTIME_DIR when there is one, else under the
// temporary folder) and creates that folder. Returns the folder in force.
// Safe to call more than once; only the first call changes anything.
QString EnsureFirebirdLockFolder();
