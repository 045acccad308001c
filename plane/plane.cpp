#include "plane/plane.h"

#include "plane/drawing_surface.h"

void InitColors(PlaneState&) {}
void SetFieldScale(PlaneState&, const QString&) {}
void DrawAxes(PlaneState&) {}
void DrawParameters(PlaneState&, double, double, double, double) {}
void DrawResult(PlaneState&, double, double, double, double, double, double, OperatorCode) {}
void DrawLabels(PlaneState&, double, double, double, double, double, double, OperatorCode) {}
void PutLabel(PlaneState&, double, double, const QString&) {}
void DrawSector(PlaneState&, double, double, double, QColor) {}
