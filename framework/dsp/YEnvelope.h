#pragma once

#include <cstdint>
#include <memory>

#include "framework/core/YList.h"
#include "framework/core/YString.h"
#include "framework/dsp/YEnvelopePoint.h"

struct YStoreContext;

// The owning list of an envelope's points, in X order once validated.
class YEnvelopePointList
{
public:
    YEnvelopePointList() = default;
    YEnvelopePointList(const YEnvelopePointList&) = delete;
    YEnvelopePointList& operator=(const YEnvelopePointList&) = delete;

    int32_t Count() const noexcept { return points_.Count(); }
    bool IsEmpty() const noexcept { return points_.IsEmpty(); }
    YEnvelopePoint& operator[](int32_t index) noexcept { return *points_[index]; }
    const YEnvelopePoint& operator[](int32_t index) const noexcept { return *points_[index]; }
    // The record pointers, for sorting.
    YList<YEnvelopePoint>& Records() noexcept { return points_; }

    // Inserts at the index clamped to 0..count; returns the index used.
    int32_t InsertAt(int32_t index, std::unique_ptr<YEnvelopePoint> point);
    int32_t Add(std::unique_ptr<YEnvelopePoint> point) { return InsertAt(Count(), std::move(point)); }
    // Deletes the point; an index outside the list throws "Index out of range.".
    void RemoveAt(int32_t index);
    // Hands the point out of the list; throws like RemoveAt.
    std::unique_ptr<YEnvelopePoint> Take(int32_t index);
    // Deletes every point and frees the storage.
    void Clear() noexcept;
    // Becomes a copy of the other list (its own records when it has as many,
    // else new records, or spare ones).
    void CopyFrom(const YEnvelopePointList& other);

    // Spare records, for a list rebuilt over and over on the audio thread:
    // removed points go there instead of being deleted, and new points come
    // from there before any is allocated. The owner keeps the spare list and
    // reserves its room (a point removed past that room is deleted); null,
    // the default, deletes and allocates.
    void SetSpareRecords(YList<YEnvelopePoint>* spare) noexcept { spare_ = spare; }
    // A record with the defaults of a new point, spare when there is one.
    std::unique_ptr<YEnvelopePoint> NewRecord();
    // Removes every point, to the spare records when set, keeping the storage.
    void RemoveAll() noexcept;

private:
    // Hands the record to the spare records when there is room, else deletes it.
    void Discard(std::unique_ptr<YEnvelopePoint> point) noexcept;

    YList<YEnvelopePoint> points_;
    YList<YEnvelopePoint>* spare_ = nullptr;
};

// A control-point envelope: points inside an X and a Y range, each carrying
// the shape of the segment it starts and the smoothing of its corner. Pure
// data; YEnvelopeComputer evaluates it. Not synchronised: owners guard it
// with their own locks.
class YEnvelope
{
public:
    // The smoothing zone of a point, or the smoothed part of it.
    struct Span
    {
        double left = 0.0;
        double right = 0.0;
    };

    YEnvelope() = default;
    YEnvelope(const YEnvelope& other);
    YEnvelope& operator=(const YEnvelope& other);

    // Exchanges the settings with the context's item (both directions);
    // loading validates the points.
    void Store(const YStoreContext& context);
    // The attributes of one "Point" element.
    static void StorePoint(YEnvelopePoint& point, const YStoreContext& context);

    // Appends a point with the defaults of a new point; returns it.
    YEnvelopePoint& AddPoint(double x, double y, uint8_t flags = YEnvelopePointFlags::NewPoint);
    // Appends (MinX, y0) and (MaxX, y1) as end points.
    void InitEndPoints(double y0, double y1);
    // Clamps the points into the ranges and makes X strictly increasing
    // (fixed and locked points stay), deleting points that cannot fit.
    void ValidatePoints();
    // Scales the Y values but the first's to fill the Y range (ADSR stages).
    void StretchValues();
    // Deletes every point equal to its predecessor in X and Y.
    void RemoveDuplicatePoints();
    // Deletes the selected points that are fixed neither in X nor in Y.
    void DeleteSelectedPoints();
    // The envelope's value at x, through a temporary computer.
    double GetValueAt(double x) const;

    Span GetSmoothingZone(int32_t index) const;
    Span GetPointSmoothing(int32_t index) const;

    // The short label of a point's curve setting: "-25%", "33% x -50%", "1 stair", "16 stairs".
    static YString GetPointCurveText(const YEnvelopePoint& point);

    YEnvelopePointList points;
    double MinX = 0.0;
    double MaxX = 1.0;
    double MinY = 0.0;
    double MaxY = 1.0;
    bool DrawingMode = false; // editor modes
    bool SnapToGridX = false;
    bool SnapToGridY = false;
    int32_t OverrideUnitsX = 0; // unit kinds an editor shows on the axes; 0 = its own
    int32_t OverrideUnitsY = 0;
    bool StoreRanges = false; // the four range values are part of the settings
    // Reported by the envelope parameter object to the automation; the
    // envelope itself never reads it.
    bool automationEnabled = true;

private:
    // Moves each movable point just past its left neighbour or before its
    // right one where they touch, deleting those that find no room.
    void SeparatePoints();
    // X increases strictly, except where fixed or locked points coincide.
    bool IsStrictlyIncreasing() const noexcept;
};
