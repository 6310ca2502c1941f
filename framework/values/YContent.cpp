/*
 * Implements copy on write for content handles: reading goes through the record's virtual GetText,
 * while Detach swaps in a copy once two or more handles share the record.
 */
#include "framework/values/YContent.h"

#include "framework/core/YMemory.h"

std::unique_ptr<YContentRecord> YContentRecord::Copy() const
{
    // Plain new, because the copy constructor is protected and out of YMakeUnique's reach.
    return std::unique_ptr<YContentRecord>(new YContentRecord(*this));
}

YString YContentRecord::GetText(const YContent&) const
{
    return text;
}

YContent::YContent() : YRefCountedObject(YMakeUnique<YContentRecord>()) {}

YContent YContent::FromText(const YString& text, uint8_t textFlags)
{
    auto record = YMakeUnique<YContentRecord>();
    record->flags = YContentRecord::kTextFlag;
    record->text = text;
    record->textFlags = textFlags;
    return YContent(std::move(record));
}

YString YContent::GetText() const
{
    return data_ ? data_->GetText(*this) : YString();
}

void YContent::Detach()
{
    // With a count of 1 the record is already this handle's own.
    if (data_ && data_->references >= 2)
        ReplaceRecord(data_->Copy());
}

void YContent::ReplaceRecord(std::unique_ptr<YContentRecord> record) noexcept
{
    // The old reference is given up before the pointer is overwritten; the new record brings its
    // own count of 1.
    ReleaseData();
    data_ = record.release();
}
