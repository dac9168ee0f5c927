#include "CProgressDlg.h"
