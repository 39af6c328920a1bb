// Wiring of the search, community, report, badge and reward state holders.
#include "app/startup/search_community_rewards_wiring.h"

#include "app/i18n/localization.h"
#include "app/messages/badge_aggregator.h"
#include "app/messages/badge_counts.h"
#include "app/messages/message_service.h"
#include "app/messages/unread_messages.h"
#include "app/navigation/snack_bar_helper.h"
#include "application/ai_search/ai_search_cubit.h"
#include "application/badges/badge_cubit.h"
#include "application/comments/comment_bloc.h"
#include "application/comments/comment_likes_cubit.h"
#include "application/comments/garden_likes_cubit.h"
#include "application/day_plant/day_plant_cubit.h"
#include "application/favorites/favorites_bloc.h"
#include "application/feed/rss_feed_bloc.h"
#include "application/messages/messages_cubit.h"
#include "application/plant_detail/plant_rating_bloc.h"
#include "application/plant_detail/review_bloc.h"
#include "application/players/players_cubit.h"
#include "application/report/report_bloc.h"
#include "application/rewards/coupon_cubit.h"
#include "application/rewards/referral_cubit.h"
#include "application/search/observer_bloc.h"
#include "application/search/result_cubit.h"
#include "application/search/search_filter_cubit.h"
#include "application/showroom/showroom_cubit.h"
#include "application/snackbar/snackbar_messenger_cubit.h"
#include "application/user/user_cubit.h"
#include "domain/usecases/get_plant_by_id_impl.h"
#include "infrastructure/cloud/cloud_service.h"
#include "infrastructure/datasources/comment/comment_supabase_data_source.h"
#include "infrastructure/datasources/feed/rss_feed_remote_data_source.h"
#include "infrastructure/datasources/plant_photo_credit/plant_photo_credit_service.h"
#include "infrastructure/datasources/report/user_content_report_remote_data_source.h"
#include "infrastructure/datasources/user_block/user_block_supabase_data_source.h"
#include "infrastructure/repositories/comment/comment_repository_supabase_impl.h"
#include "infrastructure/repositories/feed/rss_feed_repository_impl.h"
#include "infrastructure/repositories/like/comment_like_repository_supabase_impl.h"
#include "infrastructure/repositories/like/garden_like_repository_supabase_impl.h"
#include "infrastructure/repositories/market/market_repository_impl.h"
#include "infrastructure/repositories/referral/referral_repository_supabase_impl.h"
#include "infrastructure/repositories/report/user_content_report_repository_supabase_impl.h"
#include "infrastructure/repositories/review/review_repository_impl.h"
#include "infrastructure/repositories/review/supabase_plant_rating_repository.h"
#include "infrastructure/repositories/user_block/user_block_repository_impl.h"
#include "infrastructure/preferences/key_value_store.h"
#include "services/achievements/user_achievements_service.h"
#include "services/geocoding/postal_code_geocoding_helper.h"
#include "services/map/map_service_settings.h"
#include "services/mossbits/mossbit_config_service.h"
#include "services/rewards/activity_service.h"
#include "services/showroom/showroom_service.h"

#include <QNetworkAccessManager>

namespace hortana::app {

namespace {

using namespace hortana::application;
using infrastructure::CloudService;

// For dependencies a holder can do without: null stands for a type that is not registered, and
// get() is not called for it. The check is made once, when the holder is built, so a type
// registered later goes unnoticed by it.
template <class T>
std::shared_ptr<T> optional(ServiceLocator &services)
{
    return services.isRegistered<T>() ? services.get<T>() : nullptr;
}

// Passed to the blocs as their text function. The localization is looked up at each call, so the
// function may be handed out before one exists; until then the key itself is shown and the
// arguments are ignored.
QString translate(const QString &key, const QVariantMap &args)
{
    const Localization *localization = Localization::instance();
    return localization ? localization->translations().text(key, args) : key;
}

// An object that refers to `owners` and keeps them alive as long as it lives.
template <class T, class... Owners>
std::shared_ptr<T> holding(std::shared_ptr<T> object, Owners... owners)
{
    // The result has a control block of its own, whose deleter holds the real pointer and the
    // owners. When the last user lets go, reset() destroys the object first and the owners are
    // released later, with the deleter, so the object's destructor can still use them. This needs
    // the inner pointer to be kept nowhere else. The lambda is mutable because reset() changes its
    // capture.
    T *raw = object.get();
    return std::shared_ptr<T>(raw, [object, owners...](T *) mutable { object.reset(); });
}

// The session is read at each call and not when the function is made, so a holder built before a
// sign-in or a change of user still gets the current id. Without a session the id is an empty
// string.
std::function<QString()> userIdOf(std::shared_ptr<CloudService> cloud)
{
    return [cloud] {
        const auto session = cloud->auth().currentSession();
        return session ? session->user.id : QString();
    };
}

// Callers drop the task and go on at once. The frame owns the service and both strings, so logging
// can finish after the bloc that started it is gone. The result of log() is discarded.
QCoro::Task<> logActivity(std::shared_ptr<services::ActivityService> activity, QString name, QString reference)
{
    (void)co_await activity->log(std::move(name), std::move(reference));
}

// The badge takes an int but the service counts in 64 bits. The limit is applied before the cast,
// so a count above maxCount comes out as maxCount and never as a wrapped number.
QCoro::Task<int> unclaimed(std::shared_ptr<services::UserAchievementsService> achievements)
{
    const qint64 count = co_await achievements->unclaimedCount();
    co_return int(std::min<qint64>(count, AchievementsBadgeCubit::maxCount));
}

// The user's state holder is taken by value, so it lives until the refresh ends even if the coupon
// page that asked for it has closed.
QCoro::Task<> refreshUser(std::shared_ptr<UserCubit> user)
{
    co_await user->refresh();
}

// The data source and the repository built on it, in one allocation. Members are made in the order
// of their declaration and destroyed in reverse, so the source has to stay above the repository.
// The container hands out a pointer to the repository that shares ownership of the whole stack.
struct CommentStack
{
    CommentStack(CloudService &cloud, infrastructure::CommentSupabaseDataSource::UserRecord record)
        : source(cloud, std::move(record)), repository(source)
    {
    }
    infrastructure::CommentSupabaseDataSource source;
    infrastructure::CommentRepositorySupabaseImpl repository;
};

// Declaration order matters as in CommentStack: the source is made before the repository that
// takes it, and destroyed after it.
struct ReportStack
{
    explicit ReportStack(CloudService &cloud) : source(cloud), repository(source) {}
    infrastructure::UserContentReportRemoteDataSource source;
    infrastructure::UserContentReportRepositorySupabaseImpl repository;
};

// The feed reader with the HTTP client it alone uses.
struct FeedStack
{
    // The three form a chain: the client goes into the source and the source into the repository.
    // Moving a member up would hand an object on before it is constructed.
    FeedStack() : source(network), repository(source) {}
    QNetworkAccessManager network;
    infrastructure::RssFeedRemoteDataSource source;
    infrastructure::RssFeedRepositoryImpl repository;
};

// The process's one postal-code lookup, so its cache serves every screen, with the HTTP
// client it alone uses, on the installation's Nominatim host.
struct PostalCodeStack
{
    // The host is read once, when the stack is made, so a lookup already in the container does not
    // notice a later change. The client is declared first because the helper works with it until
    // its own destructor has run.
    PostalCodeStack() : helper(network, QUrl(services::MapServiceSettings::loadHosts({}).nominatim)) {}
    QNetworkAccessManager network;
    services::PostalCodeGeocodingHelper helper;
};

// Ordered like ReportStack, the source before the repository that is built on it.
struct BlockStack
{
    explicit BlockStack(CloudService &cloud) : source(cloud), repository(source) {}
    infrastructure::UserBlockSupabaseDataSource source;
    infrastructure::UserBlockRepositoryImpl repository;
};

// Nothing is built here, only registered. The guarded types at the end are the exception to the
// free order: their check runs at once, so a service registered elsewhere has to be in the
// container before this call.
void registerRepositories(ServiceLocator &services, std::shared_ptr<CloudService> cloud)
{
    // The prices of the paid AI features: the cached ones at once, the back end's once per start.
    services.registerLazySingleton<services::MossbitConfigService>([cloud](ServiceLocator &sl) {
        auto store = sl.get<infrastructure::KeyValueStore>();
        // The service gets references to the cloud and the store, so both are named as its owners.
        auto prices = holding(std::make_shared<services::MossbitConfigService>(*cloud, *store), cloud, store);
        (void)[](std::shared_ptr<services::MossbitConfigService> config) -> QCoro::Task<> {
            // The closure is a temporary that dies at the end of the statement, while the
            // coroutine may still be waiting. It captures nothing for that reason: the service is
            // a parameter, which the frame owns until load() is done.
            co_await config->load();
        }(prices);
        // Returned without waiting for load(), so the first reader may get prices from before the
        // back end's answer.
        return prices;
    });
    services.registerLazySingleton<domain::CommentRepository>([cloud](ServiceLocator &sl) {
        // Without a registered UserCubit the record below stays empty for the life of the
        // repository.
        std::shared_ptr<UserCubit> user = optional<UserCubit>(sl);
        // Reads the user at each call, so a comment is made with the record current at that moment
        // and not the one from when the repository was built.
        auto record = [user]() -> std::optional<domain::CustomUser> { return user ? user->state().user : std::nullopt; };
        auto stack = std::make_shared<CommentStack>(*cloud, record);
        // This shared_ptr points at the member but counts references on the stack, so the source
        // lives as long as anyone holds the repository. The other stacks are handed out the same
        // way.
        return std::shared_ptr<domain::CommentRepository>(stack, &stack->repository);
    });
    services.registerLazySingleton<domain::CommentLikeRepository>([cloud](ServiceLocator &) {
        // The template argument is given so that the implementation becomes a pointer to its
        // interface before it is wrapped. Without it the returned pointer would have the
        // implementation's type.
        return holding<domain::CommentLikeRepository>(
            std::make_shared<infrastructure::CommentLikeRepositorySupabaseImpl>(*cloud), cloud);
    });
    services.registerLazySingleton<domain::GardenLikeRepository>([cloud](ServiceLocator &) {
        return holding<domain::GardenLikeRepository>(
            std::make_shared<infrastructure::GardenLikeRepositorySupabaseImpl>(*cloud), cloud);
    });
    services.registerLazySingleton<domain::UserContentReportRepository>([cloud](ServiceLocator &) {
        auto stack = std::make_shared<ReportStack>(*cloud);
        return std::shared_ptr<domain::UserContentReportRepository>(stack, &stack->repository);
    });
    services.registerLazySingleton<domain::ReferralRepository>([cloud](ServiceLocator &) {
        return holding<domain::ReferralRepository>(
            std::make_shared<infrastructure::ReferralRepositorySupabaseImpl>(*cloud), cloud);
    });
    services.registerLazySingleton<domain::UserBlockRepository>([cloud](ServiceLocator &) {
        auto stack = std::make_shared<BlockStack>(*cloud);
        return std::shared_ptr<domain::UserBlockRepository>(stack, &stack->repository);
    });
    services.registerLazySingleton<domain::ReviewRepository>([cloud](ServiceLocator &) {
        return holding<domain::ReviewRepository>(std::make_shared<infrastructure::ReviewRepositoryImpl>(*cloud), cloud);
    });
    services.registerLazySingleton<domain::PlantRatingRepository>([cloud](ServiceLocator &) {
        return holding<domain::PlantRatingRepository>(
            std::make_shared<infrastructure::SupabasePlantRatingRepository>(*cloud), cloud);
    });
    services.registerLazySingleton<infrastructure::MessageRepository>([cloud](ServiceLocator &) {
        return holding(std::make_shared<infrastructure::MessageRepository>(*cloud), cloud);
    });
    services.registerLazySingleton<domain::MarketRepository>([cloud](ServiceLocator &) {
        return holding<domain::MarketRepository>(std::make_shared<infrastructure::MarketRepositoryImpl>(*cloud), cloud);
    });
    services.registerLazySingleton<services::PostalCodeGeocodingHelper>([](ServiceLocator &) {
        const auto stack = std::make_shared<PostalCodeStack>();
        return std::shared_ptr<services::PostalCodeGeocodingHelper>(stack, &stack->helper);
    });
    services.registerLazySingleton<MessageService>([cloud](ServiceLocator &sl) {
        std::function<void()> refreshBadge;
        // Checked when the service is first requested. With no aggregator registered by then, the
        // service gets an empty function.
        if (sl.isRegistered<BadgeAggregator>()) {
            // The weak pointer lets the aggregator go while the message service lives on; a
            // refresh asked for after that does nothing.
            const std::weak_ptr<BadgeAggregator> badge = sl.get<BadgeAggregator>();
            refreshBadge = [badge] {
                if (const auto aggregator = badge.lock())
                    aggregator->refreshBadge();
            };
        }
        return holding(std::make_shared<MessageService>(*cloud, std::move(refreshBadge)), cloud);
    });
    services.registerLazySingleton<infrastructure::PlantPhotoCreditService>([cloud](ServiceLocator &) {
        return holding(std::make_shared<infrastructure::PlantPhotoCreditService>(*cloud), cloud);
    });
    services.registerLazySingleton<domain::RssFeedRepository>([](ServiceLocator &) {
        auto stack = std::make_shared<FeedStack>();
        return std::shared_ptr<domain::RssFeedRepository>(stack, &stack->repository);
    });
    services.registerLazySingleton<domain::GetFeed>(
        [](ServiceLocator &sl) { return std::make_shared<domain::GetFeed>(sl.get<domain::RssFeedRepository>()); });
    // A service already in the container is kept and this registration is skipped. The
    // achievements service below follows the same rule.
    if (!services.isRegistered<services::ActivityService>()) {
        services.registerLazySingleton<services::ActivityService>(
            [cloud](ServiceLocator &) { return holding(std::make_shared<services::ActivityService>(*cloud), cloud); });
    }
    if (!services.isRegistered<services::UserAchievementsService>()) {
        services.registerLazySingleton<services::UserAchievementsService>([cloud](ServiceLocator &) {
            return holding(std::make_shared<services::UserAchievementsService>(*cloud), cloud);
        });
    }
}

void registerSearch(ServiceLocator &services)
{
    services.registerLazySingleton<SnackbarMessengerCubit>([](ServiceLocator &sl) {
        auto messages = std::make_shared<SnackbarMessengerCubit>();
        // The blocs' messages show on the window's one snack bar.
        if (sl.isRegistered<SnackBarQueue>())
            SnackBarHelper::showMessagesOf(*messages, sl.get<SnackBarQueue>());
        return messages;
    });
    services.registerLazySingleton<SearchFilterCubit>(
        [](ServiceLocator &) { return std::make_shared<SearchFilterCubit>(); });
    // A factory, unlike the filter above: the filter is one shared state, while each request here
    // gets a controller of its own.
    services.registerFactory<SearchtabControllerCubit>(
        [](ServiceLocator &) { return std::make_shared<SearchtabControllerCubit>(); });
    services.registerLazySingleton<ResultCubit>([](ServiceLocator &sl) {
        auto snackbar = sl.get<SnackbarMessengerCubit>();
        // The cubit receives a raw pointer, so the messenger has to be named as an owner. The same
        // goes for the other raw pointers given to holders here: one whose owner is left out of
        // holding() may dangle.
        return holding(std::make_shared<ResultCubit>(snackbar.get(), translate), snackbar);
    });
    services.registerLazySingleton<ObserverBloc>([](ServiceLocator &sl) {
        auto plants = sl.get<domain::PlantRepository>();
        auto credits = sl.get<infrastructure::PlantPhotoCreditService>();
        auto filter = sl.get<SearchFilterCubit>();
        // The closure has its own share of the credit service, so a lookup can be started for as
        // long as the bloc keeps the function.
        ObserverBloc::CardCredits cardCredits = [credits](QList<qint64> ids) { return credits->cardCreditsFor(ids); };
        auto bloc = std::make_shared<ObserverBloc>(plants.get(), cardCredits);
        // Later changes of the filter reach the bloc through this link; the event added below
        // covers the state the filter has now. Both happen on the first request for the bloc,
        // which is therefore what starts the first search.
        bloc->followFilter(filter.get());
        // At start: the catalogue under the current (default) filter.
        bloc->add(GetFilteredPlantsEvent{filter->state()});
        // The bloc uses the catalogue and the filter through raw pointers. As owners they are
        // released after the bloc, so they are still there while it is destroyed.
        return holding(bloc, plants, credits, filter);
    });
    services.registerLazySingleton<domain::GetPlantByIdImpl>([](ServiceLocator &sl) {
        return std::make_shared<domain::GetPlantByIdImpl>(sl.get<domain::PlantRepository>());
    });
    services.registerLazySingleton<domain::GetPlantByLatinName>([](ServiceLocator &sl) {
        return std::make_shared<domain::GetPlantByLatinName>(sl.get<domain::PlantRepository>());
    });
    // Each search gets a cubit of its own, but they all share the one use case from the container,
    // which they own through a shared_ptr and so need no holding().
    services.registerFactory<AiSearchCubit>(
        [](ServiceLocator &sl) { return std::make_shared<AiSearchCubit>(sl.get<domain::GetPlantByLatinName>()); });
    services.registerLazySingleton<FavoritesBloc>([](ServiceLocator &sl) {
        auto favorites = sl.get<domain::FavoritePlantsRepository>();
        auto plants = sl.get<domain::PlantRepository>();
        auto snackbar = sl.get<SnackbarMessengerCubit>();
        auto filter = sl.get<SearchFilterCubit>();
        // The values are matched by position, so a field added to or moved in Dependencies has to
        // be followed here. The four raw pointers are the four owners named in the next line.
        FavoritesBloc::Dependencies deps{favorites.get(), plants.get(), snackbar.get(), filter.get(), translate};
        return holding(std::make_shared<FavoritesBloc>(std::move(deps)), favorites, plants, snackbar, filter);
    });
}

void registerCommunity(ServiceLocator &services, std::shared_ptr<CloudService> cloud)
{
    // Built from a counting function instead of the service itself: the cubit calls it whenever it
    // wants a new count and gets the limited number from unclaimed().
    services.registerLazySingleton<AchievementsBadgeCubit>([](ServiceLocator &sl) {
        auto achievements = sl.get<services::UserAchievementsService>();
        return holding(std::make_shared<AchievementsBadgeCubit>([achievements] { return unclaimed(achievements); }),
                       achievements);
    });
    services.registerLazySingleton<BadgeCubit>([cloud](ServiceLocator &) {
        BadgeCubit::Dependencies deps;
        // The cubit knows nothing of the cloud. Each function carries a share of it and starts a
        // new request when called.
        deps.messages = [cloud] { return unreadMessages(cloud); };
        deps.market = [cloud] { return badgeCount(cloud, u"market"_qs); };
        deps.comments = [cloud] { return badgeCount(cloud, u"comments"_qs); };
        // Counting and marking as seen use different names for the same badge: market is counted
        // under market and marked under market_seen_at, comments likewise.
        deps.marketSeen = [cloud] { return markBadgeSeen(cloud, u"market_seen_at"_qs); };
        deps.commentsSeen = [cloud] { return markBadgeSeen(cloud, u"comments_seen_at"_qs); };
        return holding(std::make_shared<BadgeCubit>(std::move(deps)), cloud);
    });
    services.registerLazySingleton<CommentBloc>([](ServiceLocator &sl) {
        auto comments = sl.get<domain::CommentRepository>();
        auto snackbar = sl.get<SnackbarMessengerCubit>();
        auto activity = sl.get<services::ActivityService>();
        auto badge = sl.get<AchievementsBadgeCubit>();
        CommentBloc::Dependencies deps;
        deps.comments = comments.get();
        deps.snackbar = snackbar.get();
        // Inside the lambda the name means the free coroutine above, not the field being set. Its
        // task is dropped, so a comment does not wait for the activity log and a failure there
        // does not reach the bloc.
        deps.logActivity = [activity](const QString &name, const QString &ref) { (void)logActivity(activity, name, ref); };
        // Also started without waiting: the badge's count follows when the answer is in.
        deps.refreshAchievements = [badge] { (void)badge->refresh(); };
        deps.translate = translate;
        return holding(std::make_shared<CommentBloc>(std::move(deps)), comments, snackbar, activity, badge);
    });
    services.registerLazySingleton<CommentLikesCubit>([cloud](ServiceLocator &sl) {
        auto likes = sl.get<domain::CommentLikeRepository>();
        // The cloud needs no mention among the owners, because the function made by userIdOf()
        // holds it.
        return holding(std::make_shared<CommentLikesCubit>(likes.get(), userIdOf(cloud)), likes);
    });
    services.registerLazySingleton<GardenLikesCubit>([cloud](ServiceLocator &sl) {
        auto likes = sl.get<domain::GardenLikeRepository>();
        auto activity = sl.get<services::ActivityService>();
        auto badge = sl.get<AchievementsBadgeCubit>();
        GardenLikesCubit::Dependencies deps;
        deps.likes = likes.get();
        deps.userId = userIdOf(cloud);
        // Logging and the badge refresh are started and left to themselves as in CommentBloc, so a
        // like is not held up by either.
        deps.logActivity = [activity](const QString &name, const QString &ref) { (void)logActivity(activity, name, ref); };
        deps.bumpAchievements = [badge] { (void)badge->refresh(); };
        return holding(std::make_shared<GardenLikesCubit>(std::move(deps)), likes, activity, badge);
    });
    services.registerLazySingleton<ReportBloc>([](ServiceLocator &sl) {
        // The bloc takes the shared_ptr itself and so keeps the repository alive without
        // holding().
        return std::make_shared<ReportBloc>(sl.get<domain::UserContentReportRepository>());
    });
    // A new bloc for each request, on the one repository in the container, so two open plant pages
    // do not share review state. The rating, message and player holders below work alike.
    services.registerFactory<ReviewBloc>([](ServiceLocator &sl) {
        auto reviews = sl.get<domain::ReviewRepository>();
        return holding(std::make_shared<ReviewBloc>(reviews.get()), reviews);
    });
    services.registerFactory<PlantRatingBloc>([](ServiceLocator &sl) {
        auto ratings = sl.get<domain::PlantRatingRepository>();
        return holding(std::make_shared<PlantRatingBloc>(ratings.get()), ratings);
    });
    services.registerFactory<MessagesCubit>([](ServiceLocator &sl) {
        auto messages = sl.get<infrastructure::MessageRepository>();
        return holding(std::make_shared<MessagesCubit>(messages.get()), messages);
    });
    services.registerFactory<PlayersCubit>([](ServiceLocator &sl) {
        // The user repository is not registered here. It has to be in the container before the
        // first request, as get() is called without a check; the same is true of the plant,
        // favourites, coupon and day plant repositories used by other factories.
        auto users = sl.get<domain::UserRepository>();
        auto blocks = sl.get<domain::UserBlockRepository>();
        return holding(std::make_shared<PlayersCubit>(users.get(), blocks.get(), translate), users, blocks);
    });
}

void registerRewards(ServiceLocator &services, std::shared_ptr<CloudService> cloud)
{
    // Checked at once like the activity service, so a showroom service registered earlier stays in
    // place.
    if (!services.isRegistered<services::ShowroomService>()) {
        services.registerLazySingleton<services::ShowroomService>(
            [cloud](ServiceLocator &) { return holding(std::make_shared<services::ShowroomService>(*cloud), cloud); });
    }
    services.registerFactory<ShowroomCubit>([](ServiceLocator &sl) {
        auto showroom = sl.get<services::ShowroomService>();
        return holding(std::make_shared<ShowroomCubit>(showroom.get()), showroom);
    });
    services.registerFactory<CouponCubit>([](ServiceLocator &sl) {
        auto coupons = sl.get<domain::CouponRepository>();
        std::shared_ptr<UserCubit> user = optional<UserCubit>(sl);
        // Stays empty when no UserCubit is registered, and the cubit is then built without a way
        // to reload the user.
        std::function<QCoro::Task<>()> reload;
        if (user)
            reload = [user] { return refreshUser(user); };
        // The user may be null here. Holding an empty pointer does no harm, so both cases share
        // this line.
        return holding(std::make_shared<CouponCubit>(coupons.get(), reload), coupons, user);
    });
    services.registerFactory<ReferralCubit>([](ServiceLocator &sl) {
        auto referrals = sl.get<domain::ReferralRepository>();
        return holding(std::make_shared<ReferralCubit>(referrals.get()), referrals);
    });
    services.registerFactory<RssFeedBloc>(
        [](ServiceLocator &sl) { return std::make_shared<RssFeedBloc>(sl.get<domain::GetFeed>(), translate); });
    services.registerLazySingleton<DayPlantCubit>([](ServiceLocator &sl) {
        auto dayPlants = sl.get<domain::DayPlantsRepository>();
        // Loading starts with the first request and is not awaited, so the cubit is handed out
        // while it may still be without a plant. Later requests get the same cubit and start no
        // second load from here.
        auto cubit = std::make_shared<DayPlantCubit>(dayPlants.get());
        (void)cubit->load();
        return holding(cubit, dayPlants);
    });
}

} // namespace

// Call this after the wiring that brings its own activity, achievements or showroom service, as
// those are looked for during the call. The other dependencies are looked up when a holder is
// first requested and may be registered later.
void registerSearchCommunityRewardsState(ServiceLocator &services, std::shared_ptr<CloudService> cloud)
{
    // The repositories dereference the cloud when they are built, so without one none of the state
    // holders is registered, not even those that need no cloud themselves, such as the search
    // filter.
    if (!cloud)
        return;
    registerRepositories(services, cloud);
    registerSearch(services);
    registerCommunity(services, cloud);
    registerRewards(services, cloud);
}

} // namespace hortana::app
