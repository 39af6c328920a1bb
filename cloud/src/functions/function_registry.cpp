// The registry of edge functions.
#include "functions/function_registry.h"

#include "functions/ai_functions.h"
#include "functions/coupon_function.h"
#include "functions/delete_user_account.h"
#include "functions/plant_functions.h"
#include "functions/plant_image_contribution.h"
#include "functions/plant_photo_function.h"

namespace hortana::cloud {

void FunctionRegistry::add(const QString &name, Handler handler)
{
    m_handlers.insert(name, std::move(handler));
}

const FunctionRegistry::Handler *FunctionRegistry::find(const QString &name) const
{
    const auto found = m_handlers.constFind(name);
    return found == m_handlers.constEnd() ? nullptr : &found.value();
}

FunctionRegistry FunctionRegistry::standard()
{
    FunctionRegistry registry;
    registry.add(u"delete_user_account"_qs, &deleteUserAccount);
    registry.add(u"app-coupons-quill-mere"_qs, &redeemCoupon);
    registry.add(u"contribute-plant-image"_qs, &contributePlantImage);
    registry.add(u"plant-photo"_qs, &plantPhoto);
    addAiFunctions(registry);
    addPlantFunctions(registry);
    return registry;
}

} // namespace hortana::cloud
