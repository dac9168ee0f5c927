#include "CNotificationDlg.h"
