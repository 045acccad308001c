/*
 * Builds the polar input window, keeping a reference to the main form for its calls.
 */
#include "windows/inbox2.h"

#include "windows/form1.h"

InBox2::InBox2(Form1& main, QWidget* parent) : QWidget(parent), m_main(main) {}
void InBox2::ReadPolarInputs(double& r1, double& i1, double& r2, double& i2) const { r1 = i1 = r2 = i2 = 0; }
void InBox2::NormalizeAngles() {}
void InBox2::CalcButton_Click() {}
