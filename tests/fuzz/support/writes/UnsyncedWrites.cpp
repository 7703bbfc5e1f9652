// Linked into the harnesses whose readers write files back: the files need not reach the disk there,
// and an fsync per input would hold a run to about a hundred inputs a second.
#include "platform/sys/Options.h"

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    platform::options().syncWrites = false;
    return 0;
}
