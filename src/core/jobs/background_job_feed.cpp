#include "background_job_feed.h"

#include "moc_background_job_feed.cpp"
