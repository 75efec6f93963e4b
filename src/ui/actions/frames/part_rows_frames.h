#pragma once

#include "ui/actions/op_frame.h"

class QVBoxLayout;

namespace quillon {

class TPartRows;

// The frames whose only control is a part-rows list: the rows build the record's Data as a
// tag string. Date frames write date parts, the metadata frames the parts of their reader.
class TFramePartRows : public TOpFrame {
    Q_OBJECT
public:
    void Load(const TSerData& ARecord) override;
    void Save(TSerData& ARecord) const override;
    void Reset() override;

    TPartRows* Rows() const { return FRows; }

protected:
    TFramePartRows(TOperationPartType APartType, QWidget* AParent);

private:
    TPartRows* FRows;
};

// Date parts (long and short forms) for the photo date, the creation and last change dates
// and today's date; the record class (TMetaData, TPropertyData, TOtherData) follows the part
// type. Saving clears the prefix.
class TFrameDate : public TFramePartRows {
    Q_OBJECT
public:
    TFrameDate(TOperationPartType APartType, QWidget* AParent = nullptr);
    void Save(TSerData& ARecord) const override;
};

class TFrameExifExtended : public TFramePartRows {
    Q_OBJECT
public:
    TFrameExifExtended(TOperationPartType APartType, QWidget* AParent = nullptr);
};

class TFrameImageInfo : public TFramePartRows {
    Q_OBJECT
public:
    TFrameImageInfo(TOperationPartType APartType, QWidget* AParent = nullptr);
};

class TFrameAudioInfo : public TFramePartRows {
    Q_OBJECT
public:
    TFrameAudioInfo(TOperationPartType APartType, QWidget* AParent = nullptr);
};

class TFrameIptc : public TFramePartRows {
    Q_OBJECT
public:
    TFrameIptc(TOperationPartType APartType, QWidget* AParent = nullptr);
};

} // namespace quillon
