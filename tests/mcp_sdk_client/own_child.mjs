// Signals a process only while it is verifiably a child of this one: never a
// pid of 0 or below (process.kill takes those for a whole process group, or
// every process we may signal), nor a pid the system has handed to another
// process since our child ended.
import fs from "node:fs";

// The parent of `pid` as /proc shows it, or 0 when there is no such process.
function parentOf(pid) {
  try {
    const stat = fs.readFileSync(`/proc/${pid}/stat`, "utf8");
    // The command name in parentheses may hold anything; the state and the
    // parent's pid follow its last ')'.
    return Number(stat.slice(stat.lastIndexOf(")") + 2).split(" ")[1]);
  } catch {
    return 0;
  }
}

// Node reaps its children only from its event loop, never between these two
// synchronous steps: a pid that is our child at the check is still ours when
// the signal goes. Whether it was sent.
export function killOwnChild(pid, signal) {
  if (!Number.isInteger(pid) || pid <= 0 || parentOf(pid) !== process.pid) return false;
  try {
    process.kill(pid, signal);
    return true;
  } catch {
    return false;
  }
}
