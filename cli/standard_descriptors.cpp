#include "cli/standard_descriptors.h"

#include <fcntl.h>
#include <unistd.h>

namespace trevla::cli {

void openClosedStandardDescriptors() {
    for (int descriptor = STDIN_FILENO; descriptor <= STDERR_FILENO; ++descriptor) {
        if (fcntl(descriptor, F_GETFD) >= 0)
            continue;
        // open takes the lowest free descriptor, which is this one: those
        // below it are open by now.
        const int opened = open("/dev/null", descriptor == STDIN_FILENO ? O_RDONLY : O_WRONLY);
        if (opened >= 0 && opened != descriptor)
            close(opened);
    }
}

} // namespace trevla::cli
