#include "resources/startup_record.h"

namespace quorvan {

const StartupRecord kStartupRecord{"QuorvanSCR", "SCRNSAVE:QuorvanSCR", "", "Project1"};

}  // namespace quorvan
