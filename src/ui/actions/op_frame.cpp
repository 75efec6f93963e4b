// The frame contract is header-only; this unit gives its signal and meta-object a home.
#include "ui/actions/op_frame.h"
