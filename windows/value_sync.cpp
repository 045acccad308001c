#include "windows/form1.h"
#include "windows/inbox1.h"
#include "windows/inbox2.h"

void Form1::SyncButton_Click(int) {}
