#pragma once
// The data binder's view of a grid: a binder fills it in data rows and
// columns, counted without the fixed rows, footers and columns.

#include "rtl/Types.h"

class IKelDataBinderBase {
public:
    virtual void BinderBeginUpdate() = 0;
    virtual void BinderEndUpdate() = 0;

protected:
    ~IKelDataBinderBase() = default;
};

class IKelDataBinderGrid : public IKelDataBinderBase {
public:
    virtual void BinderSetColumnCount(Integer Count) = 0;
    virtual void BinderSetRowCount(Integer Count) = 0;
    virtual void BinderClear() = 0;
    virtual Integer BinderGetRowCount() = 0;
    virtual void BinderSetCell(Integer ACol, Integer ARow, const String& Value) = 0;
    virtual void BinderSetHeader(Integer ACol, const String& Value) = 0;

protected:
    ~IKelDataBinderGrid() = default;
};
