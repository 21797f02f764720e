#include "QCustomSpinButton.h"
