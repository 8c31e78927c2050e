// The user's own home folder from the user database, which a sandbox or a
// changed HOME does not move; HOME when the database has no entry.
#pragma once

#include <QString>

namespace platform {
QString userHome();
}
