#include "shell/qt/SamplePage.h"
