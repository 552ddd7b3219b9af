// Reading and writing KOZ.CNF.
#include "config/config_file.h"

#include "dos/files.h"
#include "state/state.h"

namespace koz {

void load_config()
{
    size_t done = 0;
    // A short file leaves the rest of the image as it was (zero at start-up).
    dos::Error error = dos::read_host_file(shell.config_path, &config, sizeof config, done);
    if (error == dos::Error::file_not_found || error == dos::Error::path_not_found) {
        // No file yet: write the defaults and read them back.
        set_default_config(config);
        live_sort_key = config.sort_key;
        save_config();
        error = dos::read_host_file(shell.config_path, &config, sizeof config, done);
    }
    if (error != dos::Error::none) {
        // An existing file that cannot be read is left alone rather than
        // replaced by the defaults: the user's settings are still in it.
        fatal_exit(Fatal::config_file);
        return;
    }
    upgrade_config(config);
    live_sort_key = config.sort_key;
}

void save_config()
{
    config.sort_key = live_sort_key;
    // The old file is replaced only once the new one is complete, so a failed
    // or interrupted save never leaves a damaged KOZ.CNF.
    if (dos::write_file_atomic(shell.config_path, &config, sizeof config) != dos::Error::none) fatal_exit(Fatal::config_file);
}

}  // namespace koz
