#include "local_file_url.h"

#include "moc_local_file_url.cpp"
