/*
 * Combines a process-wide flag for this run with the stored setting; each store reads both once,
 * when it is constructed.
 */
#include "scan_approval.h"

#include "settings.h"

namespace {
bool approvedForThisRun = false;
}

ScanApproval::ScanApproval(QObject* parent)
    : QObject(parent),
      approved_(approvedForThisRun ||
                settings::readBool(settings::open(), settings::kScanApproved)) {}

void ScanApproval::approve() {
  settings::open().setValue(QLatin1String(settings::kScanApproved), true);
  if (approved_) return;
  approved_ = true;
  emit approvedChanged();
}

void ScanApproval::approveForThisRun() { approvedForThisRun = true; }
