#include "kavendum_video_engine.h"

#include "moc_kavendum_video_engine.cpp"
