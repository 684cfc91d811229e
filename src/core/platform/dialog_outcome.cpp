#include "dialog_outcome.h"

#include "moc_dialog_outcome.cpp"
