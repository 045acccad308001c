#include "core/complex_ops.h"

void CalcIt(double, double, double, double, double&, double&, OperatorCode) {}
void ComplexAdd(double, double, double, double, double&, double&) {}
void ComplexSub(double, double, double, double, double&, double&) {}
void ComplexMul(double, double, double, double, double&, double&) {}
void ComplexDiv(double, double, double, double, double&, double&) {}
void GetArg(double, double, double& angle) { angle = 0; }
void PolarToRect(double& x, double& y, double, double) { x = y = 0; }
