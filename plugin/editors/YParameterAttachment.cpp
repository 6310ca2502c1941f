/*
 * Binds a value control to one parameter and brackets each drag in a begin and end of change. The
 * control owns the value object; the attachment keeps a plain pointer to it for the drag handlers
 * and Refresh.
 */
#include "plugin/editors/YParameterAttachment.h"

#include "gui/control/YControlEventParams.h"
#include "gui/widgets/YControlValue.h"

YParameterAttachment::YParameterAttachment(YControlValue& control, std::unique_ptr<YParameterAccess> access)
    : control_(control)
{
    auto value = std::make_unique<YValueParameter>(std::move(access));
    // Taken before the move below hands the value to the control.
    value_ = value.get();
    control_.SetValue(YValueBinding::Own(std::move(value)));
    control_.GetDragStartEvent().AddHandler(this,
                                            [this](const YOnNotifyParams& /*params*/)
                                            {
                                                dragging_ = true;
                                                value_->GetAccess().BeginChange();
                                            });
    control_.GetDragEndEvent().AddHandler(this,
                                          [this](const YOnNotifyParams& /*params*/)
                                          {
                                              dragging_ = false;
                                              value_->GetAccess().EndChange();
                                          });
}

YParameterAttachment::~YParameterAttachment()
{
    // No drag end will arrive any more, so an open change is closed here, keeping begin and end
    // paired.
    if (dragging_)
        value_->GetAccess().EndChange();
}

void YParameterAttachment::Refresh()
{
    if (value_->Refresh())
        control_.Repaint();
}
