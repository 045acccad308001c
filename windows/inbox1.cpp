#include "windows/inbox1.h"

#include "windows/form1.h"

InBox1::InBox1(Form1& main, QWidget* parent) : QWidget(parent), m_main(main) {}
void InBox1::SetBusy(int) {}
void InBox1::RedrawOperands() {}
void InBox1::CalcButton_Click() {}
