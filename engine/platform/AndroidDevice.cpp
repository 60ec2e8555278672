/*
 * Asks Android's ConnectivityManager, through JNI, whether the active network offers internet. The
 * calls form a chain, from the activity to the service, its active network and that network's
 * capabilities, each needing the object before it. A step that fails ends the chain with true,
 * while a step that succeeds but finds nothing ends it with false.
 */
#include "engine/platform/AndroidDevice.h"

#ifdef __ANDROID__
#include <SDL.h>
#include <SDL_system.h>
#include <jni.h>

#include <string>

#include "engine/platform/Log.h"

namespace kt {
namespace {

// android.net.NetworkCapabilities.NET_CAPABILITY_INTERNET
constexpr jint kCapabilityInternet = 12;

// Local references made on this thread, deleted when it returns to the caller.
class LocalFrame {
 public:
  // Asks for room for at least 16 local references. The frame is popped only if the push worked;
  // otherwise the pop would take a frame that is not ours.
  explicit LocalFrame(JNIEnv* env) : env_(env), pushed_(env->PushLocalFrame(16) == 0) {}
  ~LocalFrame() {
    if (pushed_) env_->PopLocalFrame(nullptr);
  }
  LocalFrame(const LocalFrame&) = delete;
  LocalFrame& operator=(const LocalFrame&) = delete;
  bool Pushed() const { return pushed_; }

 private:
  JNIEnv* env_;
  bool pushed_;
};

// A Java exception is cleared and logged; the caller then falls back.
bool Failed(JNIEnv* env, const char* step) {
  // Clearing matters because very few JNI calls are allowed while an exception is pending.
  if (!env->ExceptionCheck()) return false;
  env->ExceptionClear();
  Log::Warning(std::string("The network state could not be read (") + step + ")");
  return true;
}

}  // namespace

bool AndroidDevice::NetworkReachable() {
  auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
  if (!env) return true;
  const LocalFrame frame(env);
  if (!frame.Pushed()) return true;
  // SDL returns a local reference here, so the frame has to be pushed first for it to be released
  // with the others.
  auto activity = static_cast<jobject>(SDL_AndroidGetActivity());
  if (!activity) return true;
  // context.getSystemService("connectivity") as a ConnectivityManager (needs the manifest's
  // ACCESS_NETWORK_STATE permission).
  jclass context = env->GetObjectClass(activity);
  // Methods are found by name and exact signature; a mismatch raises NoSuchMethodError, which
  // Failed clears.
  jmethodID getSystemService =
      env->GetMethodID(context, "getSystemService", "(Ljava/lang/String;)Ljava/lang/Object;");
  if (Failed(env, "getSystemService") || !getSystemService) return true;
  jobject manager = env->CallObjectMethod(activity, getSystemService, env->NewStringUTF("connectivity"));
  if (Failed(env, "connectivity service") || !manager) return true;
  jclass managerClass = env->GetObjectClass(manager);
  jmethodID getActiveNetwork = env->GetMethodID(managerClass, "getActiveNetwork", "()Landroid/net/Network;");
  jmethodID getCapabilities = env->GetMethodID(managerClass, "getNetworkCapabilities",
                                               "(Landroid/net/Network;)Landroid/net/NetworkCapabilities;");
  if (Failed(env, "ConnectivityManager") || !getActiveNetwork || !getCapabilities) return true;
  jobject network = env->CallObjectMethod(manager, getActiveNetwork);
  // Tested before the null check: a call that threw has no usable result, and only without an
  // exception does null mean that there is no active network.
  if (Failed(env, "getActiveNetwork")) return true;
  if (!network) return false;  // no network at all
  jobject capabilities = env->CallObjectMethod(manager, getCapabilities, network);
  if (Failed(env, "getNetworkCapabilities")) return true;
  // Null without an exception is an answer too, and counts as unreachable.
  if (!capabilities) return false;
  jclass capabilitiesClass = env->GetObjectClass(capabilities);
  jmethodID hasCapability = env->GetMethodID(capabilitiesClass, "hasCapability", "(I)Z");
  if (Failed(env, "NetworkCapabilities") || !hasCapability) return true;
  const jboolean internet = env->CallBooleanMethod(capabilities, hasCapability, kCapabilityInternet);
  if (Failed(env, "hasCapability")) return true;
  return internet == JNI_TRUE;
}

}  // namespace kt
#endif
