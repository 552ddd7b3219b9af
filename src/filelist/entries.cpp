#include "filelist/entries.h"

namespace koz {

std::vector<FileEntry> file_list;
std::vector<std::string> remembered_marks;

}  // namespace koz
