// The official JavaScript client as a subscriber of realtime_bench: follows
// every change of one table and prints "ready" once subscribed, then the
// "value" column of each changed row, one a line, until its input closes.
//
//   node realtime_official_client.cjs URL ANON_KEY VSN TABLE
'use strict';

const { client, subscribed } = require('../tests/compat/lib/compat.cjs');

const [url, anonKey, vsn, table] = process.argv.slice(2);
const supabase = client({ url, anonKey }, vsn);
const channel = supabase.channel(`bench-${vsn}`)
  .on('postgres_changes', { event: '*', schema: 'public', table }, (change) => {
    process.stdout.write(`${change.new.value}\n`);
  });
subscribed(channel).then(() => process.stdout.write('ready\n'), (error) => {
  process.stderr.write(`${error.message}\n`);
  process.exit(1);
});
process.stdin.resume();
process.stdin.on('end', () => process.exit(0));
