#pragma once
// The message catalogue in one include: the twenty body layouts and every message type with
// its code, name, layout and direction (see message_catalogue.h for the table).
#include "net/message_catalogue.h"
#include "net/message_layouts.h"
