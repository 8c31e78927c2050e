// Ties a child process's life to the app's: when the app dies, even by a
// signal that leaves it no time to clean up, the child is told to end too.
#pragma once

class QProcess;

namespace platform {
void endWithParent(QProcess& process);
}
